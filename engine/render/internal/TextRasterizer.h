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

/// A stretch of one line drawn in one style; `width` is its advance as drawn, kerning included.
struct TextSegment {
    std::string text;
    Color color;
    int pixelSize = 0;
    bool bold = false;
    bool italic = false;
    int width = 0;
};

/// One laid-out line, without the spaces it ended in.
struct TextLine {
    std::vector<TextSegment> segments;
    int width = 0;     ///< Pixels from the first glyph's origin to the last one's advance: the sum of the segments.
    int inkLeft = 0;   ///< Pixels from the line's start to its ink's left end, 0 or less (a negative bearing).
    int inkRight = 0;  ///< Pixels from the line's start to its ink's right end or its width, whichever is farther.
    int ascent = 0;    ///< Pixels above the baseline.
    int advance = 0;   ///< Pixels down to the next line's top.
    int height = 0;    ///< Pixels from the top to the bottom of this line's tallest face.
};

/// A text laid out in lines, its size in pixels.
struct TextLayout {
    std::vector<TextLine> lines;
    int width = 0;
    int height = 0;
};

/// One glyph to draw: a rectangle of the target cut from an atlas page of the same size.
struct GlyphQuad {
    int x = 0;       ///< Left edge, in pixels from the layout's left edge.
    int y = 0;       ///< Top edge, in pixels from the layout's top edge (y down).
    int width = 0;   ///< Pixels, in the target and in the page alike.
    int height = 0;  ///< Pixels, in the target and in the page alike.
    int page = 0;    ///< Index of the `FontLibrary::atlas()` page.
    int atlasX = 0;  ///< Left edge in the page, in pixels.
    int atlasY = 0;  ///< Top edge in the page, in pixels (row 0 at the top).
    float u0 = 0;    ///< The page rectangle in texture coordinates (0 to 1, v down from the top row).
    float v0 = 0;
    float u1 = 0;
    float v1 = 0;
    Color color;  ///< The glyph's colour; coverage from the page scales its alpha.
};

/// Break the text into lines of styled segments, wrapping at spaces (or inside a word wider than the wrap width).
/// Lines are measured as they are drawn, and a wrapped line, ink included, fits the wrap width; the spaces a line
/// ends in take no room, and those at a wrap are dropped.
[[nodiscard]] TextLayout LayoutText(FontLibrary& fonts, const TextRequest& request);
/// Return the glyphs of a layout as quads of the font library's atlas, packing the glyphs not packed yet, each line
/// aligned in the layout's width as the request says (and moved in where its ink would leave the layout). With
/// `colorOverride` every glyph takes that colour (shadows, outlines). The quads hold until the library's next `Trim`.
[[nodiscard]] std::vector<GlyphQuad> LayoutQuads(FontLibrary& fonts, const TextLayout& layout,
                                                 const TextRequest& request, const std::optional<Color>& colorOverride);
/// Draw a layout's quads into a new ARGB surface of its size (at most 4096 x 4096; more is cut). Null for an empty
/// layout or when SDL cannot make the surface.
[[nodiscard]] SurfacePtr RasterizeText(FontLibrary& fonts, const TextLayout& layout, const TextRequest& request,
                                       const std::optional<Color>& colorOverride);

}  // namespace Engine::internal
