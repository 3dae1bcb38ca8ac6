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

bool IsKnownTag(std::string_view tag)
{
    constexpr std::string_view kNames[] = {"b", "i", "size", "color", "material", "quad"};
    if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
    const std::string_view name = tag.substr(0, tag.find('='));
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

std::size_t CodePoints(std::string_view line)
{
    return static_cast<std::size_t>(
        std::count_if(line.begin(), line.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

std::shared_ptr<Font> Text::resolvedFont() const
{
    if (font) return font;
    return Font::Builtin(Font::kDefaultFontName);
}

std::string Text::VisibleText() const
{
    if (!supportRichText) return text;
    std::string visible;
    visible.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] == '<') {
            const std::size_t close = text.find('>', at);
            if (close != std::string::npos && IsKnownTag(std::string_view(text).substr(at + 1, close - at - 1))) {
                at = close + 1;
                continue;
            }
        }
        visible += text[at++];
    }
    return visible;
}

Vector2 Text::EstimateSize(const Text& text, float wrapWidth)
{
    const float size = static_cast<float>(std::max(text.fontSize, 0));
    const float characterWidth = size * kEstimatedCharacterWidth;
    const std::string visible = text.VisibleText();
    if (visible.empty()) return Vector2::zero;
    float width = 0.0f;
    int lines = 0;
    std::string_view rest = visible;
    while (true) {
        const std::size_t end = rest.find('\n');
        const float lineWidth = static_cast<float>(CodePoints(rest.substr(0, end))) * characterWidth;
        int taken = 1;
        if (wrapWidth > 0.0f && lineWidth > wrapWidth) {
            taken = static_cast<int>(std::ceil(lineWidth / wrapWidth));
            width = std::max(width, wrapWidth);
        } else {
            width = std::max(width, lineWidth);
        }
        lines += taken;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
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
