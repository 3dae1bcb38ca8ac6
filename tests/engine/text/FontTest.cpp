/*
 * Checks Font against real DejaVu files: loading and caching, character coverage, style flags,
 * metrics and concurrent reads. Each test gets a fresh TestEngine, whose log explains failed loads
 * and is itself checked for errors. Builtin hands out one shared font per known name, while Load
 * makes a new font per call. Failure shows as a null font, an empty optional or false, so the
 * tests check for these before they rely on the result.
 */
#include "engine/text/Font.h"

#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::Font;
using Engine::LogType;

class FontTest : public testing::Test {
protected:
    Engine::TestEngine engine;
};

TEST_F(FontTest, TheBuiltInDefaultIsOneDejaVuFaceForTheWholeRun)
{
    const auto font = Font::Builtin("Arial.ttf");
    ASSERT_NE(font, nullptr) << engine.Log().Dump();
    EXPECT_EQ(font->name(), "Arial.ttf");
    // Pointer equality: a second request, even through Resources, must return the same object and
    // not load the file again.
    EXPECT_EQ(Font::Builtin("Arial.ttf"), font);
    EXPECT_EQ(Engine::Resources::Load<Font>("Arial.ttf"), font);
    EXPECT_GT(font->CharacterCount(), 1000u);
}

struct CoverageCase {
    const char* name;
    char32_t character;
    bool covered;
};

// Combines the engine fixture with a parameter; TestWithParam would bring its own base and leave
// out FontTest.
class FontCoverageTest : public FontTest, public testing::WithParamInterface<CoverageCase> {};

TEST_P(FontCoverageTest, AnswersFromTheFacesCharacterMap)
{
    const auto font = Font::Builtin("Arial.ttf");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->HasCharacter(GetParam().character), GetParam().covered);
}

// The Han and rocket rows are valid characters that the face lacks. 0x110000 is one past the last
// code point, so it is cast from a number, as no character literal can express it.
INSTANTIATE_TEST_SUITE_P(Cases, FontCoverageTest,
                         testing::Values(CoverageCase{"Latin", U'A', true}, CoverageCase{"Cyrillic", U'\u0416', true},
                                         CoverageCase{"Quote", U'\u2019', true}, CoverageCase{"Han", U'\u4E2D', false},
                                         CoverageCase{"Rocket", U'\U0001F680', false},
                                         CoverageCase{"BeyondUnicode", static_cast<char32_t>(0x110000), false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FaceCase {
    const char* name;
    const char* file;
    const char* style;
    bool bold;
    bool italic;
};

// Without this, GoogleTest prints the struct's raw bytes, pointers included. It is found through
// the argument's type, so it must stay in the same namespace as FaceCase.
void PrintTo(const FaceCase& row, std::ostream* out)
{
    *out << row.name;
}

class FontFaceTest : public FontTest, public testing::WithParamInterface<FaceCase> {};

TEST_P(FontFaceTest, KnowsItsFacesStyle)
{
    // Needs the DejaVu fonts installed in this Linux directory; the dumped log helps when one is
    // absent.
    const auto font = Font::Load("Face", std::string("/usr/share/fonts/truetype/dejavu/") + GetParam().file);
    ASSERT_NE(font, nullptr) << engine.Log().Dump();
    EXPECT_EQ(font->styleName(), GetParam().style);
    EXPECT_EQ(font->isBoldFace(), GetParam().bold);
    EXPECT_EQ(font->isItalicFace(), GetParam().italic);
}

// The expected style is the face's own wording, so the regular file answers "Book".
INSTANTIATE_TEST_SUITE_P(Faces, FontFaceTest,
                         testing::Values(FaceCase{"Regular", "DejaVuSans.ttf", "Book", false, false},
                                         FaceCase{"Bold", "DejaVuSans-Bold.ttf", "Bold", true, false},
                                         FaceCase{"Oblique", "DejaVuSans-Oblique.ttf", "Oblique", false, true},
                                         FaceCase{"BoldOblique", "DejaVuSans-BoldOblique.ttf", "Bold Oblique", true,
                                                  true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FontTest, EachLoadedFontHasAnIdOfItsOwn)
{
    const auto first = Font::Load("A", Font::kDefaultFontFile);
    const auto second = Font::Load("B", Font::kDefaultFontFile);
    ASSERT_TRUE(first && second);
    // Both come from the same file, so identity belongs to the loaded object and not to its path.
    EXPECT_NE(first->GetInstanceID(), second->GetInstanceID());
}

TEST_F(FontTest, AFileThatIsNoFontGivesNone)
{
    EXPECT_EQ(Font::Load("Missing", engine.DataFolder() / "missing.ttf"), nullptr);
    EXPECT_EQ(Font::Builtin("Comic.ttf"), nullptr);
    // One error for each of the two failed calls; logging twice or staying silent would both fail
    // here.
    EXPECT_EQ(engine.Log().Count(LogType::Error), 2u) << engine.Log().Dump();
}

TEST_F(FontTest, MetricsComeFromTheFaceAtThePixelSize)
{
    const auto font = Font::Builtin("Arial.ttf");
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->dynamic());
    EXPECT_EQ(font->fontSize(), 16);
    // 1.16 * 16 is about 18.6, which lies within the tolerance around 19.
    EXPECT_NEAR(font->lineHeight(), 19.0f, 1.0f);  // DejaVu Sans' line spacing is about 1.16 em

    const auto wide = font->GetCharacterInfo(U'W', 16);
    const auto narrow = font->GetCharacterInfo(U'i', 16);
    const auto descender = font->GetCharacterInfo(U'g', 16);
    const auto doubled = font->GetCharacterInfo(U'W', 32);
    ASSERT_TRUE(wide && narrow && descender && doubled);
    EXPECT_GT(wide->advance, narrow->advance);
    // Rounding to whole pixels at size 16 is doubled along with the width, hence the tolerance of
    // 2.
    EXPECT_NEAR(doubled->advance, 2 * wide->advance, 2);
    EXPECT_GT(wide->maxY, 0);
    // Heights are measured from the baseline: W stands on it at 0, and the tail of g reaches below
    // it.
    EXPECT_EQ(wide->minY, 0);
    EXPECT_LT(descender->minY, 0);
    EXPECT_EQ(font->GetCharacterInfo(U'W', 0)->advance, wide->advance);  // size 0 is the design size
    // Asking for bold leaves the advance alone, so text keeps its width when the style changes.
    EXPECT_EQ(font->GetCharacterInfo(U'W', 16, Engine::FontStyle::Bold)->advance, wide->advance);
}

TEST_F(FontTest, CharactersTheFaceLacksOrBadSizesHaveNoMetrics)
{
    const auto font = Font::Builtin("Arial.ttf");
    ASSERT_NE(font, nullptr);
    // A missing glyph, a negative size and an excessive size end the same way, in an empty result.
    EXPECT_FALSE(font->GetCharacterInfo(U'\u4E2D', 16).has_value());
    EXPECT_FALSE(font->GetCharacterInfo(U'A', -1).has_value());
    EXPECT_FALSE(font->GetCharacterInfo(U'A', 100000).has_value());
    EXPECT_FALSE(font->RequestCharactersInTexture("A", -3));
}

TEST_F(FontTest, RequestedCharactersIncludeTheRightToLeftFormsAndMark)
{
    const auto font = Font::Builtin("Arial.ttf");
    ASSERT_NE(font, nullptr);
    // Hebrew letters, shaped Arabic forms and U+200F: what reordered text hands the renderer.
    EXPECT_TRUE(font->RequestCharactersInTexture("\xD7\x90\xEF\xBB\xBC\xE2\x80\x8F", 20));
    EXPECT_TRUE(font->HasCharacter(U'\u200F'));
    EXPECT_TRUE(font->HasCharacter(U'\uFEFC'));
    const auto alef = font->GetCharacterInfo(U'\u05D0', 20);
    ASSERT_TRUE(alef.has_value());
    EXPECT_GT(alef->advance, 0);
}

TEST_F(FontTest, MetricsMayBeReadFromSeveralThreads)
{
    const auto font = Font::Load("Shared", Font::kDefaultFontFile);
    ASSERT_NE(font, nullptr);
    // Read before the threads start, as the reference for what they see.
    const int expected = font->GetCharacterInfo(U'M', 24)->advance;
    // -1 remains if a reader never stores a result, and -2 reports a failed lookup. Each thread
    // writes its own element, so no lock is needed.
    std::vector<int> advances(4, -1);
    std::vector<std::thread> readers;
    for (std::size_t t = 0; t < advances.size(); ++t)
        readers.emplace_back([&, t] {
            int sum = 0;
            // Sizes 8 to 39 make 32 lookups, hence the 32 below. Each thread uses its own letter,
            // from a to d, so the readers ask for different glyphs and sizes at the same time.
            for (int size = 8; size < 40; ++size)
                sum += font->GetCharacterInfo(U'a' + t, size) ? 1 : 0;
            advances[t] = sum == 32 ? font->GetCharacterInfo(U'M', 24)->advance : -2;
        });
    // Joining comes before the comparison, so that all writes to the vector are finished and
    // visible.
    for (auto& reader : readers)
        reader.join();
    for (const int advance : advances)
        EXPECT_EQ(advance, expected);
}

}  // namespace
