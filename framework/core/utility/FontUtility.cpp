/*
 * Picks a font that can show a text, with a lazily loaded default as the fallback. The default
 * font sits in one shared state that is reached through an accessor, which also ties that state to
 * the current engine run.
 */
#include "framework/core/utility/FontUtility.h"

#include <cstdint>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/runtime/Utf.h"
#include "framework/core/Log.h"

namespace Halvern::Utility {

namespace {

constexpr char32_t kLastCheckedCharacter = U'\uFFFF';  // beyond the 16-bit range sit emoji and other symbols

struct FontState {
    std::shared_ptr<::Engine::Font> defaultFont;
    bool resetOnShutdown = false;
};

FontState& State()
{
    static FontState state;
    // The hook is registered once per run. A call made before the engine runs leaves the flag
    // unset, so a later call registers it; the reset clears the flag too, which lets the next run
    // register again.
    if (!state.resetOnShutdown && ::Engine::IsRunning()) {
        state.resetOnShutdown = true;  // the built-in font belongs to one engine run, like its resources
        ::Engine::OnShutdown([] { State() = FontState(); });
    }
    return state;
}

}  // namespace

std::shared_ptr<::Engine::Font> FontUtility::DefaultFont()
{
    FontState& state = State();
    // A null result is not remembered as a failure: the next read tries to load again.
    if (!state.defaultFont) state.defaultFont = ::Engine::Font::Builtin(::Engine::Font::kDefaultFontName);
    return state.defaultFont;
}

void FontUtility::SetDefaultFont(std::shared_ptr<::Engine::Font> font)
{
    State().defaultFont = std::move(font);
}

bool FontUtility::FontHasCharacter(const ::Engine::Font* font, char32_t character)
{
    switch (character) {
        case U'\t':
        case U'\n':
        case U'\r':
        case U'\x7F':
        case U'\u00A0':
        case U'\u2019':
            return true;
        default:
            return font != nullptr && font->HasCharacter(character);
    }
}

std::shared_ptr<::Engine::Font> FontUtility::ValidateText(const std::shared_ptr<::Engine::Font>& sourceFont,
                                                          std::string_view text)
{
    // The first unsupported character decides, so one call logs at most one warning. The default
    // font is returned without being checked against the text. A null source font comes back as
    // null when the text has no character that needs a check.
    for (const char32_t character : ::Engine::Utf::Utf8ToUtf32(text)) {
        if (character > kLastCheckedCharacter) continue;
        if (FontHasCharacter(sourceFont.get(), character)) continue;
        HALVERN_LOG.WarningFormat("Unsupported character {0} ({1}) in text \"{2}\"",
                                  ::Engine::Utf::Utf32ToUtf8(std::u32string(1, character)),
                                  static_cast<std::int32_t>(character), std::string(text));
        return DefaultFont();
    }
    return sourceFont;
}

}  // namespace Halvern::Utility
