/*
 * Exercises the choice between a requested font and the default one. The fixture installs a
 * separately loaded font as default, so each test can tell by object identity whether ValidateText
 * kept its font or fell back. The engine's log shows whether a warning was given along the way.
 * The default font is shared state, set anew by the fixture before each test.
 */
#include "framework/core/utility/FontUtility.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/text/Font.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::LogType;
using Halvern::Utility::FontUtility;

class FontUtilityTest : public testing::Test {
protected:
    FontUtilityTest()
    {
        // A font of its own, so a fallback to the default shows as a different object.
        FontUtility::SetDefaultFont(fallback);
    }

    // Declared ahead of the fonts, so it is built before them and destroyed after them.
    Engine::TestEngine engine;
    std::shared_ptr<Engine::Font> source = Engine::Font::Builtin(Engine::Font::kDefaultFontName);
    std::shared_ptr<Engine::Font> fallback = Engine::Font::Load("Fallback", Engine::Font::kDefaultFontFile);
};

TEST_F(FontUtilityTest, ATextTheFontCoversKeepsTheFontWhateverLiesBeyondTheBasicPlane)
{
    ASSERT_NE(source, nullptr);
    ASSERT_FALSE(source->HasCharacter(U'\U0001F680'));  // no rocket in the face: checking it would fall back
    EXPECT_EQ(FontUtility::ValidateText(source, "Trade \xF0\x9F\x9A\x80 won\xE2\x80\x99t wait\t\n"), source);
    EXPECT_EQ(engine.Log().Count(LogType::Warning), 0u) << engine.Log().Dump();
}

TEST_F(FontUtilityTest, TheFirstUncoveredCharacterIsReportedAndTheDefaultFontTakesOver)
{
    ASSERT_FALSE(source->HasCharacter(U'\u4E2D'));
    EXPECT_EQ(FontUtility::ValidateText(source, "Pack \xE4\xB8\xAD\xE6\x96\x87"), fallback);
    // The text holds two Chinese characters, yet one warning is expected, for the first: U+4E2D,
    // which is 20013 in decimal.
    EXPECT_EQ(engine.Log().Messages(LogType::Warning),
              std::vector<std::string>{
                  "Unsupported character \xE4\xB8\xAD (20013) in text \"Pack \xE4\xB8\xAD\xE6\x96\x87\""});
}

TEST_F(FontUtilityTest, LayoutCharactersPassForAnyFont)
{
    for (const char32_t character : {U'\t', U'\n', U'\r', U'\x7F', U'\u00A0', U'\u2019'})
        EXPECT_TRUE(FontUtility::FontHasCharacter(nullptr, character)) << static_cast<int>(character);
    EXPECT_FALSE(FontUtility::FontHasCharacter(nullptr, U'A'));
    EXPECT_TRUE(FontUtility::FontHasCharacter(source.get(), U'A'));
}

TEST_F(FontUtilityTest, TheDefaultFontIsTheBuiltInOneUntilOneIsSet)
{
    // Null drops the font the fixture has set, and the built-in one answers again.
    FontUtility::SetDefaultFont(nullptr);
    const auto builtIn = FontUtility::DefaultFont();
    ASSERT_NE(builtIn, nullptr);
    EXPECT_EQ(builtIn, source);
    EXPECT_EQ(builtIn->name(), "Arial.ttf");
}

}  // namespace
