/*
 * Lays out tagged text, turns the layout into a surface or into atlas quads, and checks line
 * breaks, widths, faces and ink. Most expectations are measured with the same font library, such
 * as a line laid out again on its own, so they need no table of glyph widths; the quad test
 * compares with SDL_ttf's own drawing instead. The data runs from a request through the layout to
 * the pixels, and the same request goes to both steps. The fixtures keep an engine next to the
 * fonts, and the fallback tests read the warnings and errors from its log.
 */
#include "engine/render/internal/TextRasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/internal/FontLibrary.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::FontStyle;
using Engine::LogType;
using Engine::internal::FontLibrary;
using Engine::internal::GlyphQuad;
using Engine::internal::LayoutQuads;
using Engine::internal::LayoutText;
using Engine::internal::LineAlign;
using Engine::internal::RasterizeText;
using Engine::internal::SurfacePtr;
using Engine::internal::TextLayout;
using Engine::internal::TextLine;
using Engine::internal::TextRequest;

// A line is stored as segments of one style each, so its visible text has to be joined from them.
std::string LineText(const Engine::internal::TextLine& line)
{
    std::string text;
    for (const auto& segment : line.segments)
        text += segment.text;
    return text;
}

// The line again as rich text, so that it can be measured on its own, unwrapped.
std::string RunText(const TextLine& line)
{
    // The size is written out for every segment because the segment may differ from the size of
    // the request that measures it. Tags close in the reverse of the order they open in. Colour is
    // left out, as the result is used for a width alone.
    std::string text;
    for (const auto& segment : line.segments) {
        text += "<size=" + std::to_string(segment.pixelSize) + ">";
        if (segment.bold) text += "<b>";
        if (segment.italic) text += "<i>";
        text += segment.text;
        if (segment.italic) text += "</i>";
        if (segment.bold) text += "</b>";
        text += "</size>";
    }
    return text;
}

std::string WithoutSpaces(std::string text)
{
    std::erase(text, ' ');
    return text;
}

// Rows are found through the pitch, which counts bytes and may exceed width x 4, so the step is
// taken on a byte pointer before the row is read as 32-bit pixels. The surface must have four
// bytes per pixel and the point must lie inside it.
SDL_Color PixelAt(const SDL_Surface& surface, int x, int y)
{
    const auto* row = static_cast<const Uint8*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch;
    SDL_Color color{0, 0, 0, 0};
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], surface.format, &color.r, &color.g, &color.b, &color.a);
    return color;
}

// Takes the top byte as alpha without asking the surface's format, so it needs a 32-bit layout
// such as ARGB8888: a pixel of 0x80FF0000 gives 128.
int AlphaAt(const SDL_Surface& surface, int x, int y)
{
    const auto* row = static_cast<const Uint8*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch;
    return static_cast<int>(reinterpret_cast<const Uint32*>(row)[x] >> 24);
}

// Which columns hold ink in rows [top, bottom).
std::vector<bool> InkedColumns(const SDL_Surface& surface, int top, int bottom)
{
    std::vector<bool> inked(static_cast<std::size_t>(surface.w), false);
    // The band of rows is clamped to the surface, so a caller may pass a line's extent even where
    // it reaches past the top or bottom.
    for (int y = std::max(0, top); y < std::min(bottom, surface.h); ++y)
        for (int x = 0; x < surface.w; ++x)
            if (AlphaAt(surface, x, y) > 0) inked[static_cast<std::size_t>(x)] = true;
    return inked;
}

// A half-open span of columns: its width is right - left, and the blank columns up to the next
// span are next.left - right.
struct InkSpan {
    int left = 0;
    int right = 0;  // one past the last inked column
};

// The left and right ends of the ink in rows [top, bottom); none when they are blank.
std::optional<InkSpan> InkBounds(const SDL_Surface& surface, int top, int bottom)
{
    const std::vector<bool> inked = InkedColumns(surface, top, bottom);
    const auto first = std::find(inked.begin(), inked.end(), true);
    if (first == inked.end()) return std::nullopt;
    // The search from the far end stops at the last inked column, and the distance from there to
    // `rend` is one past its index. For columns blank, ink, ink, blank the span is 1 to 3.
    const auto last = std::find(inked.rbegin(), inked.rend(), true);
    return InkSpan{static_cast<int>(first - inked.begin()), static_cast<int>(inked.rend() - last)};
}

// The inked stretches of columns in rows [top, bottom), left to right, where stretches fewer than `minGap` blank
// columns apart count as one: with `minGap` between the gaps of letters and of words, one stretch per word.
std::vector<InkSpan> InkWords(const SDL_Surface& surface, int top, int bottom, int minGap)
{
    const std::vector<bool> inked = InkedColumns(surface, top, bottom);
    std::vector<InkSpan> runs;
    for (int x = 0; x < static_cast<int>(inked.size()); ++x) {
        if (!inked[static_cast<std::size_t>(x)]) continue;
        // The difference is the number of blank columns since the last stretch, 0 for neighbours.
        // With ink in columns 0, 1 and 4 and a `minGap` of 3, the gap of 2 is bridged and one span
        // 0 to 5 results; a `minGap` of 2 would give two spans.
        if (!runs.empty() && x - runs.back().right < minGap)
            runs.back().right = x + 1;
        else
            runs.push_back(InkSpan{x, x + 1});
    }
    return runs;
}

class TextRasterizerTest : public testing::Test {
protected:
    // Zero for the wrap width or the height means no limit, so the plain call gives the text's
    // natural lines.
    TextLayout Layout(const std::string& text, float wrapWidth = 0, float maxHeight = 0)
    {
        TextRequest request;
        request.text = text;
        request.pixelSize = 20;
        request.wrapWidth = wrapWidth;
        request.maxHeight = maxHeight;
        return LayoutText(fonts, request);
    }
    // The width of the text unwrapped at 20 pixels, from which tests derive wrap widths that suit
    // the font instead of fixed numbers.
    int Width(const std::string& text) { return Layout(text).width; }

    Engine::TestEngine engine;
    Engine::internal::FontLibrary fonts;
};

struct TagCase {
    const char* name;
    const char* text;
    const char* visible;
};

// Adding the parameter interface to the existing fixture lets this suite take cases while the
// plain tests go on using the same helpers without any.
class TextRasterizerTagTest : public TextRasterizerTest, public testing::WithParamInterface<TagCase> {};

TEST_P(TextRasterizerTagTest, KnownTagsTakeNoRoomAndOthersStayText)
{
    const TextLayout layout = Layout(GetParam().text);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(LineText(layout.lines[0]), GetParam().visible);
}

// The first four cases lose their tags; the last four keep every character. A colour that cannot
// be read leaves its closing tag as text too, since no opening tag was accepted for it to match.
INSTANTIATE_TEST_SUITE_P(Cases, TextRasterizerTagTest,
                         testing::Values(TagCase{"Bold", "a <b>bold</b> word", "a bold word"},
                                         TagCase{"Nested", "<i><color=#ff0000>red</color></i>!", "red!"},
                                         TagCase{"Size", "<size=30>big</size>", "big"},
                                         TagCase{"QuotedColour", "<color=\"#00ff00\">g</color>", "g"},
                                         TagCase{"UnknownTag", "<u>under</u>", "<u>under</u>"},
                                         TagCase{"BadColour", "<color=nope>x</color>", "<color=nope>x</color>"},
                                         TagCase{"UnmatchedClose", "x</b>", "x</b>"},
                                         TagCase{"LoneBracket", "a < b", "a < b"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextRasterizerTest, TagsStyleTheirSegments)
{
    const TextLayout layout = Layout("n <b>b</b> <color=#ff0000><size=40>R</size></color>");
    ASSERT_EQ(layout.lines.size(), 1u);
    const auto& segments = layout.lines[0].segments;
    // A new segment starts wherever the style changes, so the space between the two tagged runs is
    // a segment of its own. The count has to hold before the segments are indexed.
    ASSERT_EQ(segments.size(), 4u);  // "n ", "b", " ", "R"
    EXPECT_FALSE(segments[0].bold);
    EXPECT_TRUE(segments[1].bold);
    EXPECT_EQ(segments[1].text, "b");
    EXPECT_EQ(segments[2].text, " ");
    EXPECT_EQ(segments[3].text, "R");
    EXPECT_EQ(segments[3].pixelSize, 40);
    EXPECT_EQ(segments[3].color, Engine::Color(1, 0, 0));
    EXPECT_GT(layout.lines[0].ascent, Layout("n").lines[0].ascent);  // the big letter sets the line's height
}

TEST_F(TextRasterizerTest, WrapsAtSpacesAndSwallowsTheSpaceItBreaksAt)
{
    // Two pixels of slack let the first two words fit without leaving room for a third.
    const float wrap = static_cast<float>(Width("alpha beta")) + 2;
    const TextLayout layout = Layout("alpha beta gamma", wrap);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(LineText(layout.lines[0]), "alpha beta");
    EXPECT_EQ(LineText(layout.lines[1]), "gamma");
    // A wrapped block reports the box it was given, rounded up to whole pixels, and not its widest
    // line; alignment within the box relies on this.
    EXPECT_EQ(layout.width, static_cast<int>(std::ceil(wrap)));
}

TEST_F(TextRasterizerTest, BreaksAWordWiderThanTheLine)
{
    // The word offers no space to break at, so it has to be split between letters. The box holds
    // about three of the ten, which takes at least three lines.
    const float wrap = static_cast<float>(Width("abc")) + 1;
    const TextLayout layout = Layout("abcdefghij", wrap);
    ASSERT_GE(layout.lines.size(), 3u);
    std::string joined;
    for (const auto& line : layout.lines) {
        EXPECT_LE(static_cast<float>(line.width), wrap) << LineText(line);
        joined += LineText(line);
    }
    // Joining the lines gives the word back, so a split neither drops a letter nor adds a hyphen.
    EXPECT_EQ(joined, "abcdefghij");
}

TEST_F(TextRasterizerTest, LineBreaksStartNewLinesAndTruncationDropsLinesThatDoNotFit)
{
    const TextLayout all = Layout("one\ntwo\nthree");
    ASSERT_EQ(all.lines.size(), 3u);
    const int lineHeight = all.lines[0].height;
    // Two and a half line heights leave room for two lines but not for the whole third, and a line
    // that fits in part is dropped.
    const TextLayout cut = Layout("one\ntwo\nthree", 0, static_cast<float>(lineHeight) * 2.5f);
    ASSERT_EQ(cut.lines.size(), 2u);
    EXPECT_EQ(LineText(cut.lines[1]), "two");
    EXPECT_LT(cut.height, all.height);
    EXPECT_TRUE(Layout("one", 0, static_cast<float>(lineHeight) / 2).lines.empty());  // not even one line fits
}

TEST_F(TextRasterizerTest, RasterizedBlockHasTheLayoutsSizeAndInkOnlyInTheTextColour)
{
    TextRequest request;
    request.text = "Ink";
    request.pixelSize = 24;
    request.color = Engine::Color(1, 0, 0);
    const TextLayout layout = LayoutText(fonts, request);
    Engine::internal::SurfacePtr block = Engine::internal::RasterizeText(fonts, layout, request, std::nullopt);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->w, layout.width);
    EXPECT_EQ(block->h, layout.height);
    int inked = 0;
    for (int y = 0; y < block->h; ++y) {
        for (int x = 0; x < block->w; ++x) {
            const auto [r, g, b, a] = PixelAt(*block, x, y);
            // Faint edge pixels are passed over, because rounding shifts their colour more than
            // the tolerances below allow.
            if (a > 128) {
                ++inked;
                EXPECT_GE(r, 250);  // blending rounds a little
                EXPECT_LE(g, 5);
            }
        }
    }
    // Without a least number of solid pixels, a blank block would pass the colour checks above.
    EXPECT_GT(inked, 40);
    // Text without content yields no surface at all, so callers have to expect null here.
    EXPECT_EQ(Engine::internal::RasterizeText(fonts, Layout(""), request, std::nullopt), nullptr);
}

TEST_F(TextRasterizerTest, ATaggedColourKeepsItsHueToTheGlyphsEdges)
{
    // The block's transparent pixels carry the text's colour (white); the orange glyph's edges must not take it on.
    TextRequest request;
    request.text = "<color=#ff8000>Wow</color>";
    request.pixelSize = 24;
    request.color = Engine::Color::white;
    const SurfacePtr block = RasterizeText(fonts, LayoutText(fonts, request), request, std::nullopt);
    ASSERT_NE(block, nullptr);
    int edges = 0;
    for (int y = 0; y < block->h; ++y) {
        for (int x = 0; x < block->w; ++x) {
            const auto [r, g, b, a] = PixelAt(*block, x, y);
            // Fully clear pixels show no glyph and solid ones show no blending, so the partly
            // covered ones between them are the ones that can reveal a mixed-in colour.
            if (a == 0 || a == 255) continue;
            ++edges;
            // The tag's ff8000 is 255, 128, 0. White taken on from the background would raise blue
            // above 0 and green above 128, while red would stay 255 either way.
            EXPECT_EQ(r, 255) << x << ", " << y;
            EXPECT_NEAR(g, 128, 1) << x << ", " << y;
            EXPECT_EQ(b, 0) << x << ", " << y;
        }
    }
    // Ensures that the loop met enough edge pixels to have tested something.
    EXPECT_GT(edges, 20);
}

}  // namespace

namespace {

// The laid-out text of the request, drawn.
struct Drawn {
    TextLayout layout;
    SurfacePtr surface;
};

class TextLayoutTest : public testing::Test {
protected:
    // The layout is made first and then drawn with the same request, so the lines' advances can be
    // used to find their rows in the surface.
    Drawn Draw(const TextRequest& request)
    {
        Drawn drawn{LayoutText(fonts, request), nullptr};
        drawn.surface = RasterizeText(fonts, drawn.layout, request, std::nullopt);
        return drawn;
    }
    TextRequest Request(const std::string& text, float pixelSize, float wrapWidth = 0,
                        LineAlign align = LineAlign::Left)
    {
        TextRequest request;
        request.text = text;
        request.pixelSize = pixelSize;
        request.wrapWidth = wrapWidth;
        request.align = align;
        return request;
    }
    // The width of a line measured on its own, as one unwrapped run.
    int RunWidth(const TextLine& line)
    {
        // The 20 has no effect on the result, as the rebuilt text sets a size for each segment. A
        // line without segments gives an empty text, and then the width counts as 0.
        const TextLayout alone = LayoutText(fonts, Request(RunText(line), 20));
        return alone.lines.empty() ? 0 : alone.lines[0].width;
    }

    Engine::TestEngine engine;
    FontLibrary fonts;
};

// A text and a box narrow enough to wrap it into at least two lines, which the test insists on
// before it looks at them.
struct WrapCase {
    const char* name;
    const char* text;
    float pixelSize;
    float wrapWidth;
};

class TextWrapTest : public TextLayoutTest, public testing::WithParamInterface<WrapCase> {};

TEST_P(TextWrapTest, EveryLineIsAsWideAsItsRunAndTheInkStaysInTheBox)
{
    const WrapCase& row = GetParam();
    const TextRequest request = Request(row.text, row.pixelSize, row.wrapWidth);
    const TextLayout layout = LayoutText(fonts, request);
    ASSERT_GE(layout.lines.size(), 2u);
    std::string drawnText;
    for (const TextLine& line : layout.lines) {
        EXPECT_LE(static_cast<float>(line.width), row.wrapWidth) << LineText(line);
        // Measured again by itself, the line must come out equally wide; a swallowed space still
        // counted, or kerning against a letter that moved to the next line, would make the two
        // differ.
        EXPECT_EQ(line.width, RunWidth(line)) << LineText(line);
        int sum = 0;
        for (const auto& segment : line.segments)
            sum += segment.width;
        // The segments have to account for the whole line, or a run placed after another would
        // start in the wrong place.
        EXPECT_EQ(sum, line.width) << LineText(line);
        EXPECT_FALSE(LineText(line).ends_with(" ")) << LineText(line);
        drawnText += LineText(line);
    }
    // Laying the text out without a wrap width lets the parser itself strip the tags, so the
    // comparison needs no second, hand-written copy of the text.
    std::string plain;  // the text without its tags
    for (const auto& line : LayoutText(fonts, Request(row.text, row.pixelSize)).lines)
        plain += LineText(line);
    // Wraps swallow spaces, so these are removed from both sides before comparing; the letters
    // that remain must agree in number and order.
    EXPECT_EQ(WithoutSpaces(drawnText), WithoutSpaces(plain));  // no letter is lost or doubled at a wrap

    // Line widths count advances, while ink may lean out of them, so the glyph bitmaps are checked
    // against both sides of the box as well.
    for (const GlyphQuad& quad : LayoutQuads(fonts, layout, request, std::nullopt)) {
        EXPECT_GE(quad.x, 0);
        EXPECT_LE(static_cast<float>(quad.x + quad.width), row.wrapWidth);
    }
}

// The cases differ in what can upset the sum of widths: kerned pairs across a break, several
// spaces at a break, a word that has to be split, and runs that change face or size within a line.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrapTest,
    testing::Values(
        WrapCase{"ParagraphInAWideBox",
                 "Trade your doubles at the table, open a fresh pack in the shop, and watch the rarest cards of the "
                 "season slide across the felt while the other players bid for them with coins and favours.",
                 48, 980},
        WrapCase{"NarrowColumn", "Open packs, trade cards, collect every set before the season ends.", 20, 120},
        WrapCase{"KernedPairs", "AVAVA Tote Type WAVE Yoyo LTAV AWAY To Ty", 40, 170},
        WrapCase{"RunsOfSpaces", "aa    bb     cc  dd   eee    f", 20, 45},
        WrapCase{"WordWiderThanTheBox", "Supercalifragilistic expialidocious", 32, 150},
        WrapCase{"MixedStyles",
                 "<b>Bold</b> words and <i>slanted ones</i>, <b><i>both at once</i></b>, <size=34>big</size> and "
                 "<color=#ff0000>red</color> ones, all in one line",
                 24, 260}),
    [](const auto& info) { return std::string(info.param.name); });

// The text needs at least `words` spaces, single ones with none at the start, because words are
// counted by their spaces. A tag opened in the counted words must close in them too.
struct FitCase {
    const char* name;
    const char* text;
    float pixelSize;
    int words;  // the first line is made of this many words of the text
};

class TextFitTest : public TextLayoutTest, public testing::WithParamInterface<FitCase> {};

TEST_P(TextFitTest, ALineThatJustFitsStaysWholeAndOnePixelLessWrapsItsLastWord)
{
    // The box of the first words laid out alone, unwrapped: their advances and all their ink.
    const std::string text = GetParam().text;
    // Each round moves to the next space, so after n rounds `cut` is the end of word n: with "open
    // a <i>fresh" the first two are at 4 and 6.
    std::size_t cut = 0;
    for (int i = 0; i < GetParam().words; ++i)
        cut = text.find(' ', cut + 1);
    ASSERT_NE(cut, std::string::npos);
    const TextLayout alone = LayoutText(fonts, Request(text.substr(0, cut), GetParam().pixelSize));
    ASSERT_EQ(alone.lines.size(), 1u);
    const std::string firstLine = LineText(alone.lines[0]);

    // The box is the block's width and not the line's, since ink that passes the advances, as at a
    // slanted f, needs room as well. At exactly this width the words must stay together.
    const TextLayout fits = LayoutText(fonts, Request(text, GetParam().pixelSize, static_cast<float>(alone.width)));
    ASSERT_GE(fits.lines.size(), 2u);
    EXPECT_EQ(LineText(fits.lines[0]), firstLine);
    EXPECT_EQ(fits.lines[0].width, alone.lines[0].width);

    const TextLayout narrower =
        LayoutText(fonts, Request(text, GetParam().pixelSize, static_cast<float>(alone.width - 1)));
    ASSERT_GE(narrower.lines.size(), 2u);
    // One pixel less pushes out the last word along with the space before it: "AVAVA Tote Type
    // WAVE" becomes "AVAVA Tote Type".
    EXPECT_EQ(LineText(narrower.lines[0]), firstLine.substr(0, firstLine.rfind(' ')));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextFitTest,
    testing::Values(
        FitCase{"Paragraph",
                "Trade your doubles at the table, open a fresh pack in the shop, and watch the rarest cards", 48, 9},
        FitCase{"KernedPairs", "AVAVA Tote Type WAVE Yoyo LTAV AWAY To Ty", 40, 4},
        FitCase{"InkPastTheLastAdvance", "open a <i>fresh leaf</i> in the shop", 40, 4},  // a slanted f
        FitCase{"InkBeforeTheFirstOrigin", "<i>jolly chef</i> and his staff", 40, 2},     // a slanted j
        FitCase{"MixedSizes", "a <size=30>big</size> word and <b>bold</b> ones", 20, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextLayoutTest, ACentredWrappedLineHasEqualMargins)
{
    // H starts and n and m end with equal bearings, so the ink's margins are those of the advances.
    const float wrap = 300;
    const Drawn drawn = Draw(Request("Hmm Hun Hum Hummm Hun Hmm Hum Hun", 40, wrap, LineAlign::Center));
    ASSERT_NE(drawn.surface, nullptr);
    ASSERT_GE(drawn.layout.lines.size(), 2u);
    int top = 0;
    for (const TextLine& line : drawn.layout.lines) {
        // Lines are stacked by their advance, so the sum so far is the top row of this line and
        // its advance is the height of the band to search.
        const std::optional<InkSpan> ink = InkBounds(*drawn.surface, top, top + line.advance);
        ASSERT_TRUE(ink.has_value()) << LineText(line);
        const int leftMargin = ink->left, rightMargin = drawn.surface->w - ink->right;
        // An odd number of spare pixels cannot be halved: 7 leaves 3 on one side and 4 on the
        // other, hence the tolerance of 1.
        EXPECT_NEAR(leftMargin, rightMargin, 1) << LineText(line);
        top += line.advance;
    }
}

TEST_F(TextLayoutTest, RightAlignedLinesEndAtTheRightEdge)
{
    const Drawn drawn =
        Draw(Request("Trade your doubles at the table and open a fresh pack", 30, 250, LineAlign::Right));
    ASSERT_NE(drawn.surface, nullptr);
    ASSERT_GE(drawn.layout.lines.size(), 2u);
    int top = 0;
    for (const TextLine& line : drawn.layout.lines) {
        // The last glyph's advance ends at the edge: its ink stops the glyph's own right bearing short of it, or, for
        // ink that passes the advance, at the edge itself.
        const std::string text = LineText(line);
        // The text is plain ASCII without tags, so its last byte is the code point and the regular
        // face at 30 pixels is the one it was drawn with. The cast keeps a char from turning
        // negative on its way to a code point.
        const auto* last = fonts.Glyph(FontStyle::Normal, 30, static_cast<unsigned char>(text.back()));
        ASSERT_NE(last, nullptr);
        const std::optional<InkSpan> ink = InkBounds(*drawn.surface, top, top + line.advance);
        ASSERT_TRUE(ink.has_value()) << text;
        // For example, an advance of 18 with the bitmap starting at 2 and 14 wide leaves 2 blank
        // columns, so the ink ends 2 short of the edge. If the bitmap passes the advance the
        // difference is negative, and the limit of 0 puts the ink's end at the edge.
        EXPECT_EQ(ink->right, drawn.surface->w - std::max(0, last->advance - last->left - last->width)) << text;
        top += line.advance;
    }
}

// Two texts that differ in their italic tags alone, so the upright one serves as the measure for
// the slanted one.
struct SlantCase {
    const char* name;
    const char* slanted;
    const char* upright;
};

class TextSlantTest : public TextLayoutTest, public testing::WithParamInterface<SlantCase> {};

TEST_P(TextSlantTest, TheGapAfterAnItalicRunIsTheUprightOne)
{
    const Drawn slanted = Draw(Request(GetParam().slanted, 80));
    const Drawn upright = Draw(Request(GetParam().upright, 80));
    ASSERT_TRUE(slanted.surface && upright.surface);
    // Letters stand at most 14 pixels apart at 80 px, words a space (25 pixels) and more.
    const auto slantedWords = InkWords(*slanted.surface, 0, slanted.surface->h, 16);
    const auto uprightWords = InkWords(*upright.surface, 0, upright.surface->h, 16);
    // Exactly two stretches show that the gap of 16 separated the words and joined their letters;
    // only then does index 1 stand for the second word in both drawings.
    ASSERT_EQ(slantedWords.size(), 2u);
    ASSERT_EQ(uprightWords.size(), 2u);
    EXPECT_NEAR(slantedWords[1].left, uprightWords[1].left, 1);  // the upright word after it starts at one place
    // The oblique face keeps the upright advances, and no room is taken for the slant's overhang.
    EXPECT_EQ(slanted.layout.lines[0].width, upright.layout.lines[0].width);
}

// The space is tried both outside and inside the italic run, since it is then measured with a
// different face, and the following word must start at the same place in either case.
INSTANTIATE_TEST_SUITE_P(Cases, TextSlantTest,
                         testing::Values(SlantCase{"SpaceAfterTheRun", "<i>Hun</i> Hun", "Hun Hun"},
                                         SlantCase{"SpaceInTheRun", "<i>Hun </i>Hun", "Hun Hun"},
                                         SlantCase{"BoldRun", "<b><i>Hun</i></b> Hun", "<b>Hun</b> Hun"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FaceCase {
    const char* name;
    FontStyle style;
    const char* styleName;
};

class TextFaceTest : public TextLayoutTest, public testing::WithParamInterface<FaceCase> {};

TEST_P(TextFaceTest, EachStyleIsDrawnWithItsOwnFace)
{
    const auto names = fonts.Names(GetParam().style);
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(names->family, "DejaVu Sans");
    EXPECT_EQ(names->style, GetParam().styleName);
    // A style that answers with itself was opened from its own file; a fallback would answer with
    // the regular style and leave a warning in the log.
    EXPECT_EQ(fonts.FaceOf(GetParam().style), GetParam().style);
    EXPECT_EQ(engine.Log().Count(LogType::Warning), 0u) << engine.Log().Dump();
}

// The names are those the DejaVu files carry, in which the regular face is called "Book".
INSTANTIATE_TEST_SUITE_P(Cases, TextFaceTest,
                         testing::Values(FaceCase{"Regular", FontStyle::Normal, "Book"},
                                         FaceCase{"Bold", FontStyle::Bold, "Bold"},
                                         FaceCase{"Oblique", FontStyle::Italic, "Oblique"},
                                         FaceCase{"BoldOblique", FontStyle::BoldAndItalic, "Bold Oblique"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextLayoutTest, AMissingStyleFaceFallsBackToTheRegularOneWithOneWarning)
{
    const std::filesystem::path folder = engine.DataFolder() / "faces";
    std::filesystem::create_directories(folder);
    // With the regular file alone in the folder, the other three styles have nothing of their own
    // to open.
    std::filesystem::copy_file(FontLibrary::DefaultFaceFolder() / "DejaVuSans.ttf", folder / "DejaVuSans.ttf");
    FontLibrary regularOnly(folder);
    ASSERT_TRUE(regularOnly.ready());

    // Bold and italic are each asked for twice, so a warning given per use rather than per style
    // would show in the list below.
    const TextLayout styled = LayoutText(regularOnly, Request("<b>Hun</b> <i>Hun</i> <b>Hun</b> <i>Hun</i>", 30));
    const TextLayout plain = LayoutText(regularOnly, Request("Hun Hun Hun Hun", 30));
    ASSERT_EQ(styled.lines.size(), 1u);
    // The fallback uses the regular advances unchanged, so the tags make no difference to the
    // width.
    EXPECT_EQ(styled.lines[0].width, plain.lines[0].width);
    EXPECT_NE(RasterizeText(regularOnly, styled, Request("<b>Hun</b>", 30), std::nullopt), nullptr);
    EXPECT_EQ(regularOnly.Names(FontStyle::Bold)->style, "Book");
    EXPECT_EQ(regularOnly.FaceOf(FontStyle::Italic), FontStyle::Normal);
    const std::vector<std::string> warnings = engine.Log().Messages(LogType::Warning);
    // Comparing the whole list checks the number, the wording and the order of the warnings. The
    // bold oblique file is absent too, but no text here combines the two styles and no warning
    // names it.
    EXPECT_EQ(warnings,
              (std::vector<std::string>{
                  "Renderer: cannot open the bold font face " + (folder / "DejaVuSans-Bold.ttf").string() +
                      "; that style is drawn with the regular face.",
                  "Renderer: cannot open the oblique font face " + (folder / "DejaVuSans-Oblique.ttf").string() +
                      "; that style is drawn with the regular face."}));
}

TEST_F(TextLayoutTest, WithoutTheRegularFaceNothingIsDrawnAndOneErrorSaysWhy)
{
    // The folder is never created, so not even the regular face can be opened.
    const std::filesystem::path folder = engine.DataFolder() / "no-faces";
    FontLibrary none(folder);
    EXPECT_FALSE(none.ready());
    const TextRequest request = Request("Hun", 30);
    const TextLayout layout = LayoutText(none, request);
    // Without fonts the steps give empty results instead of failing: no lines, no surface and no
    // glyph, the last for a style other than the regular one as well.
    EXPECT_TRUE(layout.lines.empty());
    EXPECT_EQ(RasterizeText(none, layout, request, std::nullopt), nullptr);
    EXPECT_EQ(none.Glyph(FontStyle::Bold, 30, U'H'), nullptr);
    // The layout, the drawing and the glyph lookup above all met the missing face, yet the log
    // holds a single error.
    EXPECT_EQ(engine.Log().Messages(LogType::Error),
              (std::vector<std::string>{"Renderer: cannot open the font face " + (folder / "DejaVuSans.ttf").string() +
                                        "; text is not drawn."}));
}

// The crop of a coverage picture (`at(x, y)`, 0 to 255, over `width` x `height`) to its ink: rows top first.
struct Ink {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    // Compares the size and every pixel. Since the position in the source picture is not kept, a
    // glyph in the atlas can equal the same glyph drawn elsewhere.
    bool operator==(const Ink& other) const = default;
};

// Taking the pixel lookup as a callable lets one crop serve both the atlas page, with one byte per
// pixel, and the 32-bit surface.
template <typename At>
Ink CropToInk(int width, int height, At at)
{
    // The bounds start inside out, so the first inked pixel sets all four. Ink at (3, 2) and (5,
    // 4) gives columns 3 to 6 and rows 2 to 5, a crop of 3 x 3.
    int left = width, right = 0, top = height, bottom = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (at(x, y) == 0) continue;
            left = std::min(left, x), right = std::max(right, x + 1);
            top = std::min(top, y), bottom = std::max(bottom, y + 1);
        }
    }
    Ink ink;
    // In a blank picture the bounds were never moved, and the result is an empty crop of 0 x 0.
    if (right <= left) return ink;
    ink.width = right - left;
    ink.height = bottom - top;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            ink.pixels.push_back(static_cast<std::uint8_t>(at(x, y)));
    return ink;
}

// Googletest finds this overload by the argument's type and uses it in failure messages, which
// then show the crop's size instead of a long list of bytes.
void PrintTo(const Ink& ink, std::ostream* out)
{
    *out << ink.width << " x " << ink.height;
}

struct StyleFileCase {
    const char* name;
    const char* file;  // the face file SDL_ttf opens on its own
    const char* open;  // tags around the text
    const char* close;
};

class TextQuadTest : public TextLayoutTest, public testing::WithParamInterface<StyleFileCase> {};

TEST_P(TextQuadTest, QuadsCutEachGlyphOfTheStylesOwnFaceFromTheAtlasWhereItsBitmapLies)
{
    // The space after the comma has no ink and gets no quad, so the 13 characters of the text make
    // 12 quads, and quad i belongs to character i of this string.
    const std::u32string inked = U"Hello,World!";  // the glyphs of the text below that have ink, in order
    const StyleFileCase& row = GetParam();
    const TextRequest request = Request(std::string(row.open) + "Hello, World!" + row.close, 30);
    const std::vector<GlyphQuad> quads = LayoutQuads(fonts, LayoutText(fonts, request), request, std::nullopt);
    ASSERT_EQ(quads.size(), inked.size());

    // SDL_ttf counts its initialisations, so this one is paired with the quit at the end and does
    // not shut down the library for the fonts of the fixture.
    ASSERT_EQ(TTF_Init(), 0);
    Engine::internal::FontPtr font(TTF_OpenFont((FontLibrary::DefaultFaceFolder() / row.file).c_str(), 30));
    ASSERT_NE(font, nullptr);
    // The pixels are compared exactly, so the hinting has to match that of the font library;
    // another mode would shift the outlines.
    TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    for (std::size_t i = 0; i < quads.size(); ++i) {
        const GlyphQuad& quad = quads[i];
        ASSERT_LT(static_cast<std::size_t>(quad.page), fonts.atlas().PageCount());
        const Engine::internal::AtlasPage& page = fonts.atlas().Page(static_cast<std::size_t>(quad.page));
        // Texture coordinates are fractions of the page's size: an atlas column of 16 on a page 64
        // wide is 0.25. Multiplying back must give the pixel edges of the slot, the far ones
        // without its padding.
        EXPECT_FLOAT_EQ(quad.u0 * static_cast<float>(page.width), static_cast<float>(quad.atlasX));
        EXPECT_FLOAT_EQ(quad.v0 * static_cast<float>(page.height), static_cast<float>(quad.atlasY));
        EXPECT_FLOAT_EQ(quad.u1 * static_cast<float>(page.width), static_cast<float>(quad.atlasX + quad.width));
        EXPECT_FLOAT_EQ(quad.v1 * static_cast<float>(page.height), static_cast<float>(quad.atlasY + quad.height));
        // Both pictures are cropped before they are compared, since SDL_ttf's surface may have
        // blank margins around the glyph that the atlas slot lacks.
        const Ink cut = CropToInk(quad.width, quad.height, [&](int x, int y) {
            return page.pixels[static_cast<std::size_t>(quad.atlasY + y) * static_cast<std::size_t>(page.width) +
                               static_cast<std::size_t>(quad.atlasX + x)];
        });
        // SDL_ttf draws the glyph on its own from the same file with the same hinting.
        SurfacePtr alone(
            TTF_RenderGlyph32_Blended(font.get(), static_cast<Uint32>(inked[i]), SDL_Color{255, 255, 255, 255}));
        ASSERT_NE(alone, nullptr);
        // The glyph is drawn in opaque white, so its alpha is the coverage that the atlas stores
        // as a byte.
        const Ink expected = CropToInk(alone->w, alone->h, [&](int x, int y) { return AlphaAt(*alone, x, y); });
        // Two blank crops would be equal, so the reference must have ink for the comparison to
        // mean anything.
        EXPECT_GT(expected.width, 0) << "glyph " << i;
        EXPECT_EQ(cut, expected) << "glyph " << i;
    }
    // The font has to be closed while SDL_ttf is still initialised, so it is released here and not
    // left to the end of the scope.
    font.reset();
    TTF_Quit();
}

INSTANTIATE_TEST_SUITE_P(Cases, TextQuadTest,
                         testing::Values(StyleFileCase{"Regular", "DejaVuSans.ttf", "", ""},
                                         StyleFileCase{"Bold", "DejaVuSans-Bold.ttf", "<b>", "</b>"},
                                         StyleFileCase{"Oblique", "DejaVuSans-Oblique.ttf", "<i>", "</i>"},
                                         StyleFileCase{"BoldOblique", "DejaVuSans-BoldOblique.ttf", "<b><i>",
                                                       "</i></b>"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextLayoutTest, AGlyphDrawnManyTimesIsPackedOnce)
{
    const TextRequest request = Request("lll l\nll", 26);
    const std::vector<GlyphQuad> quads = LayoutQuads(fonts, LayoutText(fonts, request), request, std::nullopt);
    // Three, one and two letters l make six quads; the space and the line break add none.
    ASSERT_EQ(quads.size(), 6u);
    EXPECT_EQ(fonts.atlas().GlyphCount(), 1u);  // the spaces have no ink to pack
    for (const GlyphQuad& quad : quads) {
        EXPECT_EQ(quad.page, quads[0].page);
        EXPECT_EQ(quad.atlasX, quads[0].atlasX);
        EXPECT_EQ(quad.atlasY, quads[0].atlasY);
    }
    // Quads follow the text: index 2 is the last l before the space, 3 the one after it, and 4 the
    // first of the second line.
    EXPECT_LT(quads[2].x, quads[3].x);
    EXPECT_GT(quads[4].y, quads[0].y);  // on the second line
}

}  // namespace
