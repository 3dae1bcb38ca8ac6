#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/internal/FontLibrary.h"
#include "engine/render/internal/SdlHandles.h"

namespace Engine::internal {

/// How the lines of a text block line up with each other.
enum class LineAlign { Left, Center, Right };

/// What to draw: the text and its settings, sizes already in target pixels.
struct TextRequest {
    std::string text;
    bool richText = true;        ///< Read <b>, <i>, <color=...> and <size=...> tags; others stay literal.
    float pixelSize = 14.0f;     ///< Em size of untagged text, in pixels.
    float sizeTagScale = 1.0f;   ///< Pixels per unit of a <size=...> tag.
    bool bold = false;           ///< Base style: bold.
    bool italic = false;         ///< Base style: italic.
    Color color = Color::black;  ///< Colour of untagged text; its alpha is left to the draw.
    float wrapWidth = 0.0f;      ///< Width lines wrap at, in pixels; 0 or less: breaks only at "\n".
    float lineSpacing = 1.0f;    ///< Factor on the distance between lines.
    float maxHeight = 0.0f;      ///< Lines whose bottom lies lower than this many pixels are left out; 0: none.
    LineAlign align = LineAlign::Left;
};

/// A stretch of one line drawn in one style.
struct TextSegment {
    std::string text;
    Color color;
    int pixelSize = 0;
    bool bold = false;
    bool italic = false;
    int width = 0;
};

/// One laid-out line.
struct TextLine {
    std::vector<TextSegment> segments;
    int width = 0;    ///< Pixels.
    int ascent = 0;   ///< Pixels above the baseline.
    int advance = 0;  ///< Pixels down to the next line's top.
    int height = 0;   ///< Pixels from the top to the bottom of this line's tallest face.
};

/// A text laid out in lines, its size in pixels.
struct TextLayout {
    std::vector<TextLine> lines;
    int width = 0;
    int height = 0;
};

/// Break the text into lines of styled segments, wrapping at spaces (or inside a word wider than the wrap width).
[[nodiscard]] TextLayout LayoutText(FontLibrary& fonts, const TextRequest& request);
/// Draw a layout into a new ARGB surface of its size (at most 4096 x 4096; more is cut), each line aligned as the
/// request says. With `colorOverride` every glyph takes that colour (shadows, outlines). Null for an empty layout
/// or when SDL cannot make the surface.
[[nodiscard]] SurfacePtr RasterizeText(FontLibrary& fonts, const TextLayout& layout, const TextRequest& request,
                                       const std::optional<Color>& colorOverride);

}  // namespace Engine::internal
