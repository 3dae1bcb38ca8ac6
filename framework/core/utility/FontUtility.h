#pragma once

#include <memory>
#include <string_view>

#include "engine/text/Font.h"

namespace Halvern::Utility {

/// Glyph checks for texts shown to the player: which font can show a text, falling back to the engine's built-in
/// default font. Main thread.
class FontUtility {
public:
    FontUtility() = delete;

    /// Return the default font: the engine's built-in "Arial.ttf", loaded on first read (null, with the engine's
    /// error, when it cannot be read), unless one was set.
    [[nodiscard]] static std::shared_ptr<::Engine::Font> DefaultFont();
    /// Set the default font (null: the built-in one again on the next read).
    static void SetDefaultFont(std::shared_ptr<::Engine::Font> font);

    /// Return whether `font` can show `character`: always for tab, line feed, carriage return, delete, no-break
    /// space and the right single quotation mark (layout and typography characters every font copes with), else
    /// the font's answer; false for a null font.
    [[nodiscard]] static bool FontHasCharacter(const ::Engine::Font* font, char32_t character);
    /// Return `sourceFont` when it can show every character of the UTF-8 `text` up to U+FFFF (characters beyond,
    /// such as emoji, are not checked); otherwise log the warning "Unsupported character <c> (<code>) in text
    /// "<text>"" for the first it cannot show and return `DefaultFont`.
    [[nodiscard]] static std::shared_ptr<::Engine::Font> ValidateText(const std::shared_ptr<::Engine::Font>& sourceFont,
                                                                      std::string_view text);
};

}  // namespace Halvern::Utility
