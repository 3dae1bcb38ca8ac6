/*
 * Works out how much room a text takes for layout and which of its bytes are drawn. Both preferred
 * sizes go through Measure, which calls the shared measure function if one is set and EstimateSize
 * otherwise. EstimateSize and VisibleText walk the string through the same ForEachVisible, so they
 * agree on which tags are left out.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/text/Font.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

constexpr float kEstimatedCharacterWidth = 0.5f;  // of the font size
constexpr float kEstimatedLineHeight = 1.15f;     // of the font size

// Takes what stands between the angle brackets. One leading slash and everything from the first
// '=' on are dropped, so "/color" and "color=#fff" both match "color"; case matters.
bool IsKnownTag(std::string_view tag)
{
    constexpr std::string_view kNames[] = {"b", "i", "size", "color", "material", "quad"};
    if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
    const std::string_view name = tag.substr(0, tag.find('='));
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

}  // namespace

std::shared_ptr<Font> Text::resolvedFont() const
{
    if (font) return font;
    return Font::Builtin(Font::kDefaultFontName);
}

namespace {

// Call `visit` with every byte of the text that is drawn: all of it, less the known tags with rich text.
template <class Visit>
void ForEachVisible(const Text& text, Visit visit)
{
    const std::string& source = text.text;
    if (!text.supportRichText) {
        for (const char c : source)
            visit(c);
        return;
    }
    for (std::size_t at = 0; at < source.size();) {
        if (source[at] == '<') {
            const std::size_t close = source.find('>', at);
            // When this fails only the '<' is drawn and the scan moves one byte, so in "<<b>" the
            // first '<' shows and "<b>" is still skipped.
            if (close != std::string::npos && IsKnownTag(std::string_view(source).substr(at + 1, close - at - 1))) {
                at = close + 1;
                continue;
            }
        }
        visit(source[at++]);
    }
}

}  // namespace

std::string Text::VisibleText() const
{
    std::string visible;
    visible.reserve(text.size());
    ForEachVisible(*this, [&visible](char c) { visible += c; });
    return visible;
}

Vector2 Text::EstimateSize(const Text& text, float wrapWidth)
{
    const float size = static_cast<float>(std::max(text.fontSize, 0));
    const float characterWidth = size * kEstimatedCharacterWidth;
    // Measured without building the visible string: layout passes measure every text several times.
    bool any = false;
    float width = 0.0f;
    int lines = 0;
    std::size_t codePoints = 0;  // of the current line
    auto endLine = [&] {
        const float lineWidth = static_cast<float>(codePoints) * characterWidth;
        int taken = 1;
        // At fontSize 14, ten characters are 70 wide; a wrapWidth of 40 gives ceil(1.75) = 2
        // lines, 40 wide and 2 * 14 * 1.15 = 32.2 high at lineSpacing 1.
        if (wrapWidth > 0.0f && lineWidth > wrapWidth) {
            taken = static_cast<int>(std::ceil(lineWidth / wrapWidth));
            width = std::max(width, wrapWidth);
        } else {
            width = std::max(width, lineWidth);
        }
        lines += taken;
        codePoints = 0;
    };
    ForEachVisible(text, [&](char c) {
        any = true;
        if (c == '\n') {
            endLine();
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            // UTF-8 continuation bytes are not counted, so a multi-byte character is as wide as
            // one letter.
            ++codePoints;
        }
    });
    if (!any) return Vector2::zero;
    // Closes the last line, which no newline ended; a text ending in a newline gets one more,
    // empty line.
    endLine();
    return {width, static_cast<float>(lines) * size * kEstimatedLineHeight * text.lineSpacing};
}

Vector2 Text::Measure(float wrapWidth) const
{
    return measure ? measure(*this, wrapWidth) : EstimateSize(*this, wrapWidth);
}

float Text::preferredWidth() const
{
    return Measure(0.0f).x;
}

float Text::preferredHeight() const
{
    const float wrapWidth = horizontalOverflow == HorizontalWrapMode::Wrap ? rectTransform().rect().width : 0.0f;
    return Measure(wrapWidth).y;
}

}  // namespace Engine
