#include "engine/render/internal/TextRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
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
    Style style;
};

enum class AtomKind { Word, Space, Break };

// What lines are made of: a word (never split unless wider than a line), a space (dropped at a wrap) or a break.
struct Atom {
    AtomKind kind = AtomKind::Word;
    std::vector<Glyph> glyphs;
    int width = 0;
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
        Glyph glyph{std::string(), styles.Current()};
        if (code == Utf::kReplacementCharacter && text.substr(start, at - start) != "\xEF\xBF\xBD")
            Utf::AppendUtf8(glyph.bytes, code);  // ill-formed input draws as U+FFFD, never as raw bytes
        else
            glyph.bytes = std::string(text.substr(start, at - start));
        glyphs.push_back(std::move(glyph));
    }
    return glyphs;
}

TTF_Font* FaceOf(FontLibrary& fonts, const Style& style)
{
    return fonts.Face(style.pixelSize, style.bold, style.italic);
}

// Group glyphs into runs of one style, each measured.
std::vector<TextSegment> Segments(FontLibrary& fonts, const std::vector<Glyph>& glyphs)
{
    std::vector<TextSegment> segments;
    Style last;
    for (const Glyph& glyph : glyphs) {
        if (segments.empty() || !(glyph.style == last)) {
            segments.push_back(TextSegment{std::string(), glyph.style.color, glyph.style.pixelSize, glyph.style.bold,
                                           glyph.style.italic, 0});
            last = glyph.style;
        }
        segments.back().text += glyph.bytes;
    }
    for (TextSegment& segment : segments) {
        int w = 0, h = 0;
        TTF_Font* face = fonts.Face(segment.pixelSize, segment.bold, segment.italic);
        if (face != nullptr && TTF_SizeUTF8(face, segment.text.c_str(), &w, &h) == 0) segment.width = w;
    }
    return segments;
}

int Width(FontLibrary& fonts, const std::vector<Glyph>& glyphs)
{
    int width = 0;
    for (const TextSegment& segment : Segments(fonts, glyphs))
        width += segment.width;
    return width;
}

std::vector<Atom> ReadAtoms(FontLibrary& fonts, const std::vector<Glyph>& glyphs)
{
    std::vector<Atom> atoms;
    for (const Glyph& glyph : glyphs) {
        const AtomKind kind = glyph.bytes == "\n"  ? AtomKind::Break
                              : glyph.bytes == " " ? AtomKind::Space
                                                   : AtomKind::Word;
        if (kind == AtomKind::Word && !atoms.empty() && atoms.back().kind == AtomKind::Word) {
            atoms.back().glyphs.push_back(glyph);
            continue;
        }
        atoms.push_back(Atom{kind, {glyph}, 0});
    }
    for (Atom& atom : atoms)
        atom.width = atom.kind == AtomKind::Break ? 0 : Width(fonts, atom.glyphs);
    return atoms;
}

class LineBuilder {
public:
    LineBuilder(FontLibrary& fonts, const Style& base, float lineSpacing)
        : fonts(fonts), base(base), lineSpacing(lineSpacing)
    {
    }

    void Add(const std::vector<Glyph>& glyphs, int width)
    {
        current.insert(current.end(), glyphs.begin(), glyphs.end());
        currentWidth += width;
    }
    [[nodiscard]] bool Empty() const { return current.empty(); }
    [[nodiscard]] int CurrentWidth() const { return currentWidth; }

    void Finish()
    {
        TextLine line;
        line.segments = Segments(fonts, current);
        int ascent = 0, skip = 0;
        auto measure = [&](const Style& style) {
            if (TTF_Font* face = FaceOf(fonts, style)) {
                ascent = std::max(ascent, TTF_FontAscent(face));
                skip = std::max(skip, TTF_FontLineSkip(face));
            }
        };
        if (line.segments.empty()) measure(base);
        for (const TextSegment& segment : line.segments) {
            line.width += segment.width;
            measure(Style{segment.color, segment.pixelSize, segment.bold, segment.italic});
        }
        line.ascent = ascent;
        line.advance = std::max(0, static_cast<int>(std::lround(skip * lineSpacing)));
        line.height = skip;
        lines.push_back(std::move(line));
        current.clear();
        currentWidth = 0;
    }

    std::vector<TextLine> lines;

private:
    FontLibrary& fonts;
    Style base;
    float lineSpacing;
    std::vector<Glyph> current;
    int currentWidth = 0;
};

// Place a word wider than a whole line: as many code points per line as fit, at least one.
void BreakWord(FontLibrary& fonts, LineBuilder& lines, const std::vector<Glyph>& word, float wrapWidth)
{
    std::vector<Glyph> chunk;
    for (const Glyph& glyph : word) {
        chunk.push_back(glyph);
        if (chunk.size() > 1 && static_cast<float>(lines.CurrentWidth() + Width(fonts, chunk)) > wrapWidth) {
            chunk.pop_back();
            lines.Add(chunk, Width(fonts, chunk));
            lines.Finish();
            chunk.assign(1, glyph);
        }
    }
    if (!chunk.empty()) lines.Add(chunk, Width(fonts, chunk));
}

SDL_Color ToSdl(const Color& color)
{
    auto byte = [](float channel) { return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); };
    return SDL_Color{byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

}  // namespace

TextLayout LayoutText(FontLibrary& fonts, const TextRequest& request)
{
    TextLayout layout;
    if (request.text.empty() || !fonts.ready()) return layout;
    const Style base = BaseStyle(request);
    const bool wraps = request.wrapWidth > 0;
    LineBuilder lines(fonts, base, request.lineSpacing);
    for (const Atom& atom : ReadAtoms(fonts, ReadGlyphs(request))) {
        if (atom.kind == AtomKind::Break) {
            lines.Finish();
            continue;
        }
        const bool fits = static_cast<float>(lines.CurrentWidth() + atom.width) <= request.wrapWidth;
        if (!wraps || fits) {
            lines.Add(atom.glyphs, atom.width);
            continue;
        }
        if (atom.kind == AtomKind::Space) {  // a wrap swallows the space it happens at
            if (!lines.Empty()) lines.Finish();
            continue;
        }
        if (!lines.Empty()) lines.Finish();
        if (static_cast<float>(atom.width) <= request.wrapWidth)
            lines.Add(atom.glyphs, atom.width);
        else
            BreakWord(fonts, lines, atom.glyphs, request.wrapWidth);
    }
    lines.Finish();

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
    for (const TextLine& line : layout.lines)
        layout.width = std::max(layout.width, line.width);
    if (wraps) layout.width = std::max(layout.width, static_cast<int>(std::ceil(request.wrapWidth)));
    for (std::size_t i = 0; i + 1 < layout.lines.size(); ++i)
        layout.height += layout.lines[i].advance;
    if (!layout.lines.empty()) layout.height += layout.lines.back().height;
    return layout;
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

    int top = 0;
    for (const TextLine& line : layout.lines) {
        int x = 0;
        if (request.align == LineAlign::Center) x = (layout.width - line.width) / 2;
        if (request.align == LineAlign::Right) x = layout.width - line.width;
        for (const TextSegment& segment : line.segments) {
            TTF_Font* face = fonts.Face(segment.pixelSize, segment.bold, segment.italic);
            if (face == nullptr || segment.text.empty()) continue;
            Color color = segment.color;
            if (colorOverride) color = Color(colorOverride->r, colorOverride->g, colorOverride->b, 1.0f);
            SurfacePtr glyphs(TTF_RenderUTF8_Blended(face, segment.text.c_str(), ToSdl(color)));
            if (glyphs != nullptr) {
                SDL_SetSurfaceBlendMode(glyphs.get(), SDL_BLENDMODE_BLEND);
                SDL_Rect at{x, top + line.ascent - TTF_FontAscent(face), glyphs->w, glyphs->h};
                SDL_BlitSurface(glyphs.get(), nullptr, block.get(), &at);
            }
            x += segment.width;
        }
        top += line.advance;
    }
    return block;
}

}  // namespace Engine::internal
