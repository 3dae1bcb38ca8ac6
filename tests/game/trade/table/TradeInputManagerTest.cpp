/*
 * Checks which trade button a mouse press reaches, and when it reaches none. The fixture lines up
 * an untagged box and two tagged buttons at the centre of the view, sends presses through the
 * input injector and steps the engine so that the input manager sees them. Listeners on the two
 * tagged buttons count what arrives. The battle's active flag is static state, so each test sets
 * it before pressing.
 */
#include "game/trade/table/TradeInputManager.h"

#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/math/Vector2.h"
#include "engine/physics/BoxCollider.h"
#include "engine/world/Camera.h"
#include "engine/world/Screen.h"
#include "game/trade/battle/TradingGame.h"
#include "game/trade/table/TradeButton.h"
#include "tests/support/TestEngine.h"

namespace GameTests {
namespace {

// A camera looking down +z at three boxes on its axis: an untagged one nearest, then two tagged buttons.
class TradeInputManagerTest : public testing::Test {
protected:
    TradeInputManagerTest()
    {
        Engine::GameObject& eye = engine.CreateObject("Main Camera");
        eye.tag = "MainCamera";
        eye.transform().SetPosition({0, 0, -10});
        eye.AddComponent<Engine::Camera>();
        // The cloth is nearest but untagged, and "Far" is created before "Near", so neither the
        // nearest box nor the first button created is the expected answer.
        Block("Cloth", 1, false);
        Block("Far", 4, true).onClick.AddListener([this] { ++farPresses; });
        Block("Near", 2, true).onClick.AddListener([this] { ++nearPresses; });
        engine.CreateObject("TradeInputManager").AddComponent<Game::TradeInputManager>();
        engine.Step();
    }

    // A box at depth `z`, tagged "TradeButton" when `tagged`, with a `TradeButton`.
    Game::TradeButton& Block(const char* name, float z, bool tagged)
    {
        Engine::GameObject& block = engine.CreateObject(name);
        block.transform().SetPosition({0, 0, z});
        block.AddComponent<Engine::BoxCollider>().size = {1, 1, 0.5f};
        if (tagged) block.tag = Game::TradeButton::kTag;
        // The untagged box gets the component as well, so having a `TradeButton` does not tell it
        // from the real buttons; the tag does.
        return block.AddComponent<Game::TradeButton>();
    }

    void Press()
    {
        Engine::InputInjector::MouseDown(0, centre);
        engine.StepFrames(3);  // held: one press
        Engine::InputInjector::MouseUp(0, centre);
        engine.Step();
    }

    Engine::TestEngine engine;
    // Declared after `engine`, because members are initialised in this order and the screen size
    // is read once the engine exists.
    const Engine::Vector2 centre{Engine::Screen::width() / 2.0f, Engine::Screen::height() / 2.0f};
    int nearPresses = 0;
    int farPresses = 0;
};

TEST_F(TradeInputManagerTest, ThePressGoesToTheNearestTaggedButtonOnce)
{
    Game::TradingGame::isActive() = true;
    Press();
    EXPECT_EQ(nearPresses, 1);
    EXPECT_EQ(farPresses, 0);
}

TEST_F(TradeInputManagerTest, NothingIsPressedWhileNoBattleIsActive)
{
    Game::TradingGame::isActive() = false;
    Press();
    EXPECT_EQ(nearPresses + farPresses, 0);
}

TEST_F(TradeInputManagerTest, APressBesideTheButtonsPressesNothing)
{
    Game::TradingGame::isActive() = true;
    Engine::InputInjector::Click({10, 10});
    engine.StepFrames(3);
    EXPECT_EQ(nearPresses + farPresses, 0);
}

}  // namespace
}  // namespace GameTests
