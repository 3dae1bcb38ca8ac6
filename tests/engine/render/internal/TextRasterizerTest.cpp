#include "engine/render/internal/TextRasterizer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/internal/FontLibrary.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::internal::LayoutText;
using Engine::internal::TextLayout;
using Engine::internal::TextRequest;

std::string LineText(const Engine::internal::TextLine& line)
{
    std::string text;
    for (const auto& segment : line.segments)
        text += segment.text;
    return text;
}

class TextRasterizerTest : public testing::Test {
protected:
    TextLayout Layout(const std::string& text, float wrapWidth = 0, float maxHeight = 0)
    {
        TextRequest request;
        request.text = text;
        request.pixelSize = 20;
        request.wrapWidth = wrapWidth;
        request.maxHeight = maxHeight;
        return LayoutText(fonts, request);
    }
    int Width(const std::string& text) { return Layout(text).width; }

    Engine::TestEngine engine;
    Engine::internal::FontLibrary fonts;
};

struct TagCase {
    const char* name;
    const char* text;
    const char* visible;
};

class TextRasterizerTagTest : public TextRasterizerTest, public testing::WithParamInterface<TagCase> {};

TEST_P(TextRasterizerTagTest, KnownTagsTakeNoRoomAndOthersStayText)
{
    const TextLayout layout = Layout(GetParam().text);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(LineText(layout.lines[0]), GetParam().visible);
}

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
    const float wrap = static_cast<float>(Width("alpha beta")) + 2;
    const TextLayout layout = Layout("alpha beta gamma", wrap);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(LineText(layout.lines[0]), "alpha beta");
    EXPECT_EQ(LineText(layout.lines[1]), "gamma");
    EXPECT_EQ(layout.width, static_cast<int>(std::ceil(wrap)));
}

TEST_F(TextRasterizerTest, BreaksAWordWiderThanTheLine)
{
    const float wrap = static_cast<float>(Width("abc")) + 1;
    const TextLayout layout = Layout("abcdefghij", wrap);
    ASSERT_GE(layout.lines.size(), 3u);
    std::string joined;
    for (const auto& line : layout.lines) {
        EXPECT_LE(static_cast<float>(line.width), wrap) << LineText(line);
        joined += LineText(line);
    }
    EXPECT_EQ(joined, "abcdefghij");
}

TEST_F(TextRasterizerTest, LineBreaksStartNewLinesAndTruncationDropsLinesThatDoNotFit)
{
    const TextLayout all = Layout("one\ntwo\nthree");
    ASSERT_EQ(all.lines.size(), 3u);
    const int lineHeight = all.lines[0].height;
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
            Uint8 r = 0, g = 0, b = 0, a = 0;
            const auto* row = static_cast<const Uint8*>(block->pixels) + static_cast<std::ptrdiff_t>(y) * block->pitch;
            SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], block->format, &r, &g, &b, &a);
            if (a > 128) {
                ++inked;
                EXPECT_GE(r, 250);  // blending rounds a little
                EXPECT_LE(g, 5);
            }
        }
    }
    EXPECT_GT(inked, 40);
    EXPECT_EQ(Engine::internal::RasterizeText(fonts, Layout(""), request, std::nullopt), nullptr);
}

}  // namespace
