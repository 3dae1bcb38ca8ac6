#include "engine/render/internal/TextRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "engine/runtime/Utf.h"

namespace Engine::internal {

namespace {

constexpr int kMaxSurfaceSide = 4096;  // pixels; a text beyond this is cut rather than allocated

struct Style {
    Color color;
    int pixelSize = 0;
    bool bold = false;
    bool italic = false;

    bool operator==(const Style& other) const
    {
        return color == other.color && pixelSize == other.pixelSize && bold == other.bold && italic == other.italic;
    }
};

// One code point (its UTF-8 bytes) in the style it is drawn in.
struct Glyph {
    std::string bytes;
    char32_t code = 0;
    Style style;
};

enum class AtomKind { Word, Space, Break };

// What lines are made of: a word (never split unless wider than a line), a space (dropped at a wrap) or a break.
struct Atom {
    AtomKind kind = AtomKind::Word;
    std::vector<Glyph> glyphs;
};

FontStyle FaceStyle(bool bold, bool italic)
{
    if (bold) return italic ? FontStyle::BoldAndItalic : FontStyle::Bold;
    return italic ? FontStyle::Italic : FontStyle::Normal;
}

// Walks glyphs as they are drawn, so that what is measured is what is drawn: whole-pixel advances, kerning between
// neighbours of one face and size, none across a change of face or size (a segment starts at the previous one's
// advance, with no room for a slant's overhang).
class Pen {
public:
    // Where one glyph lands: its metrics (null: the face cannot load it; it takes no room) and origin.
    struct Step {
        const FontLibrary::GlyphMetrics* glyph = nullptr;
        int origin = 0;
    };

    explicit Pen(FontLibrary& fonts) : fonts(&fonts) {}

    Step Add(FontStyle face, int pixelSize, char32_t code)
    {
        const FontLibrary::GlyphMetrics* glyph = fonts->Glyph(face, pixelSize, code);
        if (glyph == nullptr) {
            previous = 0;
            return Step{nullptr, x};
        }
        if (previous != 0 && face == previousFace && pixelSize == previousSize)
            x += fonts->Kerning(face, pixelSize, previous, glyph->index);
        const Step step{glyph, x};
        x += glyph->advance;
        previous = glyph->index;
        previousFace = face;
        previousSize = pixelSize;
        return step;
    }
    Step Add(const Glyph& glyph)
    {
        return Add(FaceStyle(glyph.style.bold, glyph.style.italic), glyph.style.pixelSize, glyph.code);
    }
    [[nodiscard]] int X() const { return x; }

private:
    FontLibrary* fonts;
    int x = 0;
    std::uint32_t previous = 0;  // glyph index of the last glyph, 0 for none
    FontStyle previousFace = FontStyle::Normal;
    int previousSize = 0;
};

int SizeFromTag(std::string_view value, float scale)
{
    char* end = nullptr;
    const std::string text(value);
    const double size = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !(size > 0) || size > 10000) return -1;
    return std::max(1, static_cast<int>(std::lround(size * scale)));
}

std::string_view Unquote(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// Rich-text state: every tag pushes onto its own stack, and a closing tag pops it.
class StyleStack {
public:
    explicit StyleStack(const Style& base) : base(base) {}

    [[nodiscard]] Style Current() const
    {
        Style style = base;
        if (!colors.empty()) style.color = colors.back();
        if (!sizes.empty()) style.pixelSize = sizes.back();
        style.bold = base.bold || boldDepth > 0;
        style.italic = base.italic || italicDepth > 0;
        return style;
    }

    // Apply the tag between '<' and '>'; false when it is no tag we read, so it stays literal text.
    bool Apply(std::string_view tag, float sizeScale)
    {
        if (tag == "b") return ++boldDepth, true;
        if (tag == "i") return ++italicDepth, true;
        if (tag == "/b") return boldDepth > 0 && (--boldDepth, true);
        if (tag == "/i") return italicDepth > 0 && (--italicDepth, true);
        if (tag == "/color") return !colors.empty() && (colors.pop_back(), true);
        if (tag == "/size") return !sizes.empty() && (sizes.pop_back(), true);
        if (tag.starts_with("color=")) {
            auto color = Color::TryParseHtmlString(Unquote(tag.substr(6)));
            if (!color) return false;
            colors.push_back(*color);
            return true;
        }
        if (tag.starts_with("size=")) {
            const int size = SizeFromTag(Unquote(tag.substr(5)), sizeScale);
            if (size < 0) return false;
            sizes.push_back(size);
            return true;
        }
        return false;
    }

private:
    Style base;
    std::vector<Color> colors;
    std::vector<int> sizes;
    int boldDepth = 0;
    int italicDepth = 0;
};

// Untagged text is baked opaque in the text's colour: the draw applies the text's alpha to the whole block.
Style BaseStyle(const TextRequest& request)
{
    return Style{Color(request.color.r, request.color.g, request.color.b, 1.0f),
                 std::max(1, static_cast<int>(std::lround(request.pixelSize))), request.bold, request.italic};
}

std::vector<Glyph> ReadGlyphs(const TextRequest& request)
{
    StyleStack styles(BaseStyle(request));
    std::vector<Glyph> glyphs;
    const std::string_view text = request.text;
    std::size_t at = 0;
    while (at < text.size()) {
        if (request.richText && text[at] == '<') {
            const std::size_t close = text.find('>', at + 1);
            const std::size_t nextOpen = text.find('<', at + 1);
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close) &&
                styles.Apply(text.substr(at + 1, close - at - 1), request.sizeTagScale)) {
                at = close + 1;
                continue;
            }
        }
        const std::size_t start = at;
        const char32_t code = Utf::DecodeUtf8(text, at);
        Glyph glyph{std::string(), code, styles.Current()};
        if (code == Utf::kReplacementCharacter && text.substr(start, at - start) != "\xEF\xBF\xBD")
            Utf::AppendUtf8(glyph.bytes, code);  // ill-formed input draws as U+FFFD, never as raw bytes
        else
            glyph.bytes = std::string(text.substr(start, at - start));
        glyphs.push_back(std::move(glyph));
    }
    return glyphs;
}

bool IsSpace(const Glyph& glyph)
{
    return glyph.code == U' ';
}

Style StyleOf(const TextSegment& segment)
{
    return Style{segment.color, segment.pixelSize, segment.bold, segment.italic};
}

// How far a line reaches, in pixels from its start: its ink may begin left of it (a negative bearing) and end past
// the last advance (a slant, an overhanging tail). Spaces take no part.
struct Reach {
    int left = 0;
    int right = 0;

    void Take(const Glyph& glyph, const Pen::Step& step, const Pen& after)
    {
        if (IsSpace(glyph)) return;
        right = std::max(right, after.X());
        if (step.glyph != nullptr && step.glyph->width > 0) {
            left = std::min(left, step.origin + step.glyph->left);
            right = std::max(right, step.origin + step.glyph->left + step.glyph->width);
        }
    }
    [[nodiscard]] int Span() const { return right - left; }
};

std::vector<Atom> ReadAtoms(const std::vector<Glyph>& glyphs)
{
    std::vector<Atom> atoms;
    for (const Glyph& glyph : glyphs) {
        const AtomKind kind = glyph.code == U'\n' ? AtomKind::Break : IsSpace(glyph) ? AtomKind::Space : AtomKind::Word;
        if (kind == AtomKind::Word && !atoms.empty() && atoms.back().kind == AtomKind::Word) {
            atoms.back().glyphs.push_back(glyph);
            continue;
        }
        atoms.push_back(Atom{kind, {glyph}});
    }
    return atoms;
}

// The line being filled, walked once: each glyph is placed as it is added, and a word that does not fit is taken
// back to where the line stood before it.
class LineBuilder {
public:
    // The line before more glyphs were added.
    struct Mark {
        std::size_t count = 0;
        Pen pen;
        Reach reach;
        bool inked = false;
    };

    LineBuilder(FontLibrary& fonts, const Style& base, float lineSpacing)
        : fonts(fonts), base(base), lineSpacing(lineSpacing), pen(fonts)
    {
    }

    void Add(std::span<const Glyph> glyphs)
    {
        for (const Glyph& glyph : glyphs) {
            const Pen::Step step = pen.Add(glyph);
            reach.Take(glyph, step, pen);
            placed.push_back(Placed{&glyph, pen.X()});
            inked = inked || !IsSpace(glyph);
        }
    }
    [[nodiscard]] Mark Save() const { return Mark{placed.size(), pen, reach, inked}; }
    void Restore(const Mark& mark)
    {
        placed.resize(mark.count);
        pen = mark.pen;
        reach = mark.reach;
        inked = mark.inked;
    }
    // Whether the line, ink included, fits `wrapWidth` pixels.
    [[nodiscard]] bool Fits(float wrapWidth) const { return static_cast<float>(reach.Span()) <= wrapWidth; }
    // Whether the line holds more than spaces.
    [[nodiscard]] bool Inked() const { return inked; }
    // Whether the line was started by a wrap, so spaces at its start are the ones the wrap swallows.
    [[nodiscard]] bool Wrapped() const { return wrapped; }
    [[nodiscard]] bool Empty() const { return placed.empty(); }

    // Drop what the line holds (spaces before a word that goes to a line of its own).
    void Clear() { Restore(Mark{0, Pen(fonts), Reach(), false}); }

    // End the line; `wrap` says whether a wrap ends it. Its runs of one style are as wide as the pen moved over
    // them; the spaces it ends in take no room (the reach never counted them).
    void Finish(bool wrap)
    {
        while (!placed.empty() && IsSpace(*placed.back().glyph))
            placed.pop_back();
        TextLine line;
        for (const Placed& at : placed) {
            const Style& style = at.glyph->style;
            if (line.segments.empty() || !(style == StyleOf(line.segments.back()))) {
                line.segments.push_back(
                    TextSegment{std::string(), style.color, style.pixelSize, style.bold, style.italic, 0});
            }
            line.segments.back().text += at.glyph->bytes;
            line.segments.back().width += at.end - line.width;
            line.width = at.end;
        }
        line.inkLeft = reach.left;
        line.inkRight = reach.right;
        int ascent = 0, skip = 0;
        auto measure = [&](const Style& style) {
            if (const FontLibrary::SizeMetrics* size =
                    fonts.Size(FaceStyle(style.bold, style.italic), style.pixelSize)) {
                ascent = std::max(ascent, size->ascent);
                skip = std::max(skip, size->lineSkip);
            }
        };
        if (line.segments.empty()) measure(base);
        for (const TextSegment& segment : line.segments)
            measure(StyleOf(segment));
        line.ascent = ascent;
        line.advance = std::max(0, static_cast<int>(std::lround(skip * lineSpacing)));
        line.height = skip;
        lines.push_back(std::move(line));
        Clear();
        wrapped = wrap;
    }

    std::vector<TextLine> lines;

private:
    // A glyph of the line (held by the caller's atoms) and where the pen stands after it.
    struct Placed {
        const Glyph* glyph = nullptr;
        int end = 0;
    };

    FontLibrary& fonts;
    Style base;
    float lineSpacing;
    std::vector<Placed> placed;
    Pen pen;
    Reach reach;
    bool inked = false;
    bool wrapped = false;
};

// Place a word wider than a whole line: as many code points per line as fit, at least one.
void BreakWord(LineBuilder& lines, const std::vector<Glyph>& word, float wrapWidth)
{
    for (std::size_t i = 0; i < word.size(); ++i) {
        const std::span<const Glyph> one(&word[i], 1);
        const LineBuilder::Mark before = lines.Save();
        lines.Add(one);
        if (before.inked && !lines.Fits(wrapWidth)) {
            lines.Restore(before);
            lines.Finish(true);
            lines.Add(one);
        }
    }
}

SDL_Color ToSdl(const Color& color)
{
    auto byte = [](float channel) { return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); };
    return SDL_Color{byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

// Place `color` at `coverage` over the block's pixel at (x, y), straight alpha both: where the pixel is transparent
// the glyph keeps its own colour, so a rich-text colour does not take on the block's fill at its edges.
void Blend(SDL_Surface& block, int x, int y, const SDL_Color& color, int coverage)
{
    const int alpha = (coverage * color.a + 127) / 255;
    if (alpha == 0) return;
    auto* pixel =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(block.pixels) + static_cast<std::ptrdiff_t>(y) * block.pitch) + x;
    const Uint32 was = *pixel;
    const int below = static_cast<int>(was >> 24) * (255 - alpha);  // the old pixel's share, times 255
    const int a = alpha * 255 + below;                              // times 255
    auto mix = [&](int source, int target) { return (source * alpha * 255 + target * below + a / 2) / a; };
    const int r = mix(color.r, static_cast<int>((was >> 16) & 0xFF));
    const int g = mix(color.g, static_cast<int>((was >> 8) & 0xFF));
    const int b = mix(color.b, static_cast<int>(was & 0xFF));
    *pixel = static_cast<Uint32>((a + 127) / 255) << 24 | static_cast<Uint32>(r) << 16 | static_cast<Uint32>(g) << 8 |
             static_cast<Uint32>(b);
}

}  // namespace

TextLayout LayoutText(FontLibrary& fonts, const TextRequest& request)
{
    TextLayout layout;
    if (request.text.empty() || !fonts.ready()) return layout;
    const Style base = BaseStyle(request);
    const bool wraps = request.wrapWidth > 0;
    LineBuilder lines(fonts, base, request.lineSpacing);
    const std::vector<Atom> atoms = ReadAtoms(ReadGlyphs(request));  // the line being filled points into them
    for (const Atom& atom : atoms) {
        if (atom.kind == AtomKind::Break) {
            lines.Finish(false);
            continue;
        }
        if (atom.kind == AtomKind::Space) {
            if (!(lines.Empty() && lines.Wrapped()))
                lines.Add(atom.glyphs);  // a wrap swallows the spaces it happens at
            continue;
        }
        const LineBuilder::Mark before = lines.Save();
        lines.Add(atom.glyphs);
        if (!wraps || lines.Fits(request.wrapWidth)) continue;
        lines.Restore(before);
        if (lines.Inked())
            lines.Finish(true);
        else
            lines.Clear();  // spaces that lead into a word too wide for them
        lines.Add(atom.glyphs);
        if (lines.Fits(request.wrapWidth)) continue;
        lines.Clear();
        BreakWord(lines, atom.glyphs, request.wrapWidth);
    }
    lines.Finish(false);

    layout.lines = std::move(lines.lines);
    if (request.maxHeight > 0) {
        // Truncation: keep the lines that end above the limit.
        int top = 0;
        std::size_t kept = 0;
        while (kept < layout.lines.size() &&
               static_cast<float>(top + layout.lines[kept].height) <= request.maxHeight + 0.5f)
            top += layout.lines[kept++].advance;
        layout.lines.resize(kept);
    }
    for (const TextLine& line : layout.lines)  // room for all the ink, not only the advances
        layout.width = std::max(layout.width, std::max(line.width, line.inkRight) - line.inkLeft);
    if (wraps) layout.width = std::max(layout.width, static_cast<int>(std::ceil(request.wrapWidth)));
    for (std::size_t i = 0; i + 1 < layout.lines.size(); ++i)
        layout.height += layout.lines[i].advance;
    if (!layout.lines.empty()) layout.height += layout.lines.back().height;
    return layout;
}

std::vector<GlyphQuad> LayoutQuads(FontLibrary& fonts, const TextLayout& layout, const TextRequest& request,
                                   const std::optional<Color>& colorOverride)
{
    std::vector<GlyphQuad> quads;
    const GlyphAtlas& atlas = fonts.atlas();
    int top = 0;
    for (const TextLine& line : layout.lines) {
        int left = 0;
        if (request.align == LineAlign::Center) left = (layout.width - line.width) / 2;
        if (request.align == LineAlign::Right) left = layout.width - line.width;
        // Ink that would leave the block moves in, the left end first: a wrapped line's ink fits the wrap width.
        left = std::max(std::min(left, layout.width - line.inkRight), -line.inkLeft);
        const int baseline = top + line.ascent;
        Pen pen(fonts);
        for (const TextSegment& segment : line.segments) {
            const FontStyle face = FaceStyle(segment.bold, segment.italic);
            Color color = segment.color;
            if (colorOverride) color = Color(colorOverride->r, colorOverride->g, colorOverride->b, 1.0f);
            std::size_t at = 0;
            while (at < segment.text.size()) {
                const Pen::Step step = pen.Add(face, segment.pixelSize, Utf::DecodeUtf8(segment.text, at));
                if (step.glyph == nullptr || step.glyph->width == 0) continue;
                const AtlasSlot* slot = fonts.Pack(face, segment.pixelSize, *step.glyph);
                if (slot == nullptr || slot->page < 0) continue;
                const AtlasPage& page = atlas.Page(static_cast<std::size_t>(slot->page));
                const auto across = static_cast<float>(page.width), down = static_cast<float>(page.height);
                quads.push_back(GlyphQuad{left + step.origin + step.glyph->left, baseline - step.glyph->top,
                                          slot->width, slot->height, slot->page, slot->x, slot->y,
                                          static_cast<float>(slot->x) / across, static_cast<float>(slot->y) / down,
                                          static_cast<float>(slot->x + slot->width) / across,
                                          static_cast<float>(slot->y + slot->height) / down, color});
            }
        }
        top += line.advance;
    }
    return quads;
}

SurfacePtr RasterizeText(FontLibrary& fonts, const TextLayout& layout, const TextRequest& request,
                         const std::optional<Color>& colorOverride)
{
    if (layout.width <= 0 || layout.height <= 0) return nullptr;
    SurfacePtr block(SDL_CreateRGBSurfaceWithFormat(0, std::min(layout.width, kMaxSurfaceSide),
                                                    std::min(layout.height, kMaxSurfaceSide), 32,
                                                    SDL_PIXELFORMAT_ARGB8888));
    if (block == nullptr) return nullptr;
    // Transparent pixels carry the text's own colour, so blended glyph edges keep it instead of darkening.
    const SDL_Color fill = ToSdl(colorOverride.value_or(request.color));
    SDL_FillRect(block.get(), nullptr, SDL_MapRGBA(block->format, fill.r, fill.g, fill.b, 0));

    const GlyphAtlas& atlas = fonts.atlas();
    for (const GlyphQuad& quad : LayoutQuads(fonts, layout, request, colorOverride)) {
        const AtlasPage& page = atlas.Page(static_cast<std::size_t>(quad.page));
        const SDL_Color color = ToSdl(quad.color);
        // Glyph ink outside the block (a bearing left of the first origin, a cut text) is left out.
        const int x0 = std::max(0, -quad.x), x1 = std::min(quad.width, block->w - quad.x);
        const int y0 = std::max(0, -quad.y), y1 = std::min(quad.height, block->h - quad.y);
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t* coverage =
                page.pixels.data() + static_cast<std::size_t>(quad.atlasY + y) * static_cast<std::size_t>(page.width) +
                static_cast<std::size_t>(quad.atlasX);
            for (int x = x0; x < x1; ++x)
                if (coverage[x] != 0) Blend(*block, quad.x + x, quad.y + y, color, coverage[x]);
        }
    }
    return block;
}

}  // namespace Engine::internal
