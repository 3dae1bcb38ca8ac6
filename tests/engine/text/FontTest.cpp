#include "engine/text/Font.h"

#include <string>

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
    EXPECT_EQ(Font::Builtin("Arial.ttf"), font);
    EXPECT_EQ(Engine::Resources::Load<Font>("Arial.ttf"), font);
    EXPECT_GT(font->CharacterCount(), 1000u);
}

struct CoverageCase {
    const char* name;
    char32_t character;
    bool covered;
};

class FontCoverageTest : public FontTest, public testing::WithParamInterface<CoverageCase> {};

TEST_P(FontCoverageTest, AnswersFromTheFacesCharacterMap)
{
    const auto font = Font::Builtin("Arial.ttf");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->HasCharacter(GetParam().character), GetParam().covered);
}

INSTANTIATE_TEST_SUITE_P(Cases, FontCoverageTest,
                         testing::Values(CoverageCase{"Latin", U'A', true}, CoverageCase{"Cyrillic", U'\u0416', true},
                                         CoverageCase{"Quote", U'\u2019', true}, CoverageCase{"Han", U'\u4E2D', false},
                                         CoverageCase{"Rocket", U'\U0001F680', false},
                                         CoverageCase{"BeyondUnicode", static_cast<char32_t>(0x110000), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FontTest, EachLoadedFontHasAnIdOfItsOwn)
{
    const auto first = Font::Load("A", Font::kDefaultFontFile);
    const auto second = Font::Load("B", Font::kDefaultFontFile);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->GetInstanceID(), second->GetInstanceID());
}

TEST_F(FontTest, AFileThatIsNoFontGivesNone)
{
    EXPECT_EQ(Font::Load("Missing", engine.DataFolder() / "missing.ttf"), nullptr);
    EXPECT_EQ(Font::Builtin("Comic.ttf"), nullptr);
    EXPECT_EQ(engine.Log().Count(LogType::Error), 2u) << engine.Log().Dump();
}

}  // namespace
