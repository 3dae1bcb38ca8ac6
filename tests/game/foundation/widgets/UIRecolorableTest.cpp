/*
 * Checks how a tile's image, shadow and label switch between a base look and an alternate look.
 * Each test puts the widgets on the tile before the recolouring component and runs a frame, then
 * toggles with `SetColor`: true gives the alternate look and false the base one. Automatic mode
 * derives the alternate colours from the base, while fixed mode uses the ones assigned to the
 * component.
 */
#include "game/foundation/widgets/UIRecolorable.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/TextMeshLabel.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::Color;

// Channels to four places, as the greyed colours are given.
void ExpectColor(const Color& actual, const Color& expected)
{
    // The tolerance is half a unit in the fourth place, so 0.4318 may stand for a computed
    // 0.43176.
    EXPECT_NEAR(actual.r, expected.r, 5e-5f);
    EXPECT_NEAR(actual.g, expected.g, 5e-5f);
    EXPECT_NEAR(actual.b, expected.b, 5e-5f);
    EXPECT_NEAR(actual.a, expected.a, 5e-5f);
}

class UIRecolorableTest : public testing::Test {
protected:
    Engine::TestEngine engine;
    // Its initializer uses `engine`, and members are initialized in declaration order, so it must
    // stay declared after it.
    Engine::GameObject& tile = engine.CreateObject("Tile");
};

// The greyed look of one base colour, on an image alone.
struct GreyCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    Color base;
    Color grey;
};

class UIRecolorableGreyTest : public UIRecolorableTest, public testing::WithParamInterface<GreyCase> {};

TEST_P(UIRecolorableGreyTest, TheAlternateLookIsFortyPercentToGreyThenFortyPercentToOpaqueBlack)
{
    Engine::Image& image = tile.AddComponent<Engine::Image>();
    image.color = GetParam().base;
    Game::UIRecolorable& recolorable = tile.AddComponent<Game::UIRecolorable>();
    engine.Step();
    recolorable.SetColor(true);
    ExpectColor(image.color, GetParam().grey);
    // Going back must give the exact base colour, so the base has to be remembered: the greyed
    // colour alone does not tell what it came from.
    recolorable.SetColor(false);
    ExpectColor(image.color, GetParam().base);
}

// Red has a grey level of 0.299, so its red channel goes 1 to 0.7196 to 0.4318 and the other two
// go 0 to 0.1196 to 0.0718. Both steps also pull alpha towards 1, which takes 0.5 to 0.7 and then
// to 0.82. White is already grey, so just the step to black changes it, to 0.6.
INSTANTIATE_TEST_SUITE_P(Colors, UIRecolorableGreyTest,
                         testing::Values(GreyCase{"White", Color(1, 1, 1, 1), Color(0.6f, 0.6f, 0.6f, 1)},
                                         GreyCase{"Red", Color(1, 0, 0, 1), Color(0.4318f, 0.0718f, 0.0718f, 1)},
                                         GreyCase{"HalfTransparentWhite", Color(1, 1, 1, 0.5f),
                                                  Color(0.6f, 0.6f, 0.6f, 0.82f)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIRecolorableTest, ANewBaseColourShadesTheShadowAndBecomesTheBaseLook)
{
    Engine::Image& image = tile.AddComponent<Engine::Image>();
    Engine::Shadow& shadow = tile.AddComponent<Engine::Shadow>();
    Game::UIRecolorable& recolorable = tile.AddComponent<Game::UIRecolorable>();
    engine.Step();
    recolorable.SetBaseColor(Color::white);
    ExpectColor(image.color, Color::white);
    // The shadow's base is the new colour at 70 percent brightness with full alpha.
    ExpectColor(shadow.effectColor, Color(0.7f, 0.7f, 0.7f, 1));

    recolorable.SetColor(true);
    ExpectColor(image.color, Color(0.6f, 0.6f, 0.6f, 1));
    // The shadow is greyed from its own base: 0.7 is already grey, so the step to black leaves
    // 0.42.
    ExpectColor(shadow.effectColor, Color(0.7f * 0.6f, 0.7f * 0.6f, 0.7f * 0.6f, 1));
    recolorable.SetColor(false);
    ExpectColor(image.color, Color::white);
    ExpectColor(shadow.effectColor, Color(0.7f, 0.7f, 0.7f, 1));
}

TEST_F(UIRecolorableTest, AnImageWithALabelTakesTheLabelsColourForBoth)
{
    Engine::Image& image = tile.AddComponent<Engine::Image>();
    image.color = Color(0, 0, 1, 1);
    Engine::TextMeshLabel& label = tile.AddComponent<Engine::TextMeshLabel>();
    label.color = Color(0, 1, 0, 1);
    Game::UIRecolorable& recolorable = tile.AddComponent<Game::UIRecolorable>();
    engine.Step();
    // Asking for the base look is enough to turn the blue image green, since the label's colour is
    // the one saved for both.
    recolorable.SetColor(false);
    ExpectColor(image.color, Color(0, 1, 0, 1));
    ExpectColor(label.color, Color(0, 1, 0, 1));
}

TEST_F(UIRecolorableTest, FixedAlternateColoursIgnoreANewBaseColour)
{
    Engine::Image& image = tile.AddComponent<Engine::Image>();
    image.color = Color(0.2f, 0.4f, 0.6f, 1);
    Engine::Shadow& shadow = tile.AddComponent<Engine::Shadow>();
    Game::UIRecolorable& recolorable = tile.AddComponent<Game::UIRecolorable>();
    // The mode and both alternate colours are in place before the first frame.
    recolorable.useAutomaticColors = false;
    recolorable.altColor = Color(1, 0, 1, 1);
    recolorable.shadowAltColor = Color(0, 1, 1, 1);
    engine.Step();

    recolorable.SetBaseColor(Color::white);
    ExpectColor(image.color, Color(0.2f, 0.4f, 0.6f, 1));
    // The test never assigns the shadow a colour, so this is the one it was created with.
    ExpectColor(shadow.effectColor, Color(0, 0, 0, 0.5f));
    recolorable.SetColor(true);
    ExpectColor(image.color, Color(1, 0, 1, 1));
    ExpectColor(shadow.effectColor, Color(0, 1, 1, 1));
    recolorable.SetColor(false);
    ExpectColor(image.color, Color(0.2f, 0.4f, 0.6f, 1));
    ExpectColor(shadow.effectColor, Color(0, 0, 0, 0.5f));
}

TEST_F(UIRecolorableTest, WithoutWidgetsNothingFails)
{
    Game::UIRecolorable& recolorable = tile.AddComponent<Game::UIRecolorable>();
    engine.Step();
    recolorable.SetColor(true);
    recolorable.SetBaseColor(Color::red);
    // The flag is set even though there was no widget to read a colour from.
    EXPECT_TRUE(recolorable.savedColor);
}

}  // namespace
