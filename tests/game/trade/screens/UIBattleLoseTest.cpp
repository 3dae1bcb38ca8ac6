/*
 * Checks that continuing from the loss screen reloads the mini-games and ends up in the shop, and
 * that it does nothing once the manager is gone. The fixture sets up the scenes, the games, the
 * manager and the screen; loading takes several frames, so the tests run the engine until the
 * expected game is current or has begun.
 */
#include "game/trade/screens/UIBattleLose.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "game/foundation/minigames/MiniGameManager.h"
#include "tests/game/foundation/minigames/MiniGameScenes.h"

namespace {

using Game::MiniGameManager;

// The loss screen beside a mini-game manager over two games, "Shop" and "Battle", the battle being played.
class UIBattleLoseTest : public testing::Test, public Game::Testing::MiniGameScenes {
protected:
    UIBattleLoseTest()
    {
        RegisterGameScene("Shop");
        RegisterGameScene("Battle");
        AddGame("Shop");
        AddGame("Battle");
        manager = &MakeManager();
        // The object stays inactive until its panel is assigned, so the screen does not wake
        // without one.
        Engine::GameObject& object = engine.CreateObject("UIBattleLose", false);
        screen = &object.AddComponent<Game::UIBattleLose>();
        screen->panel = object.CreateChild("Panel");
        object.SetActive(true);
        engine.Step();
    }

    [[nodiscard]] static std::string Current()
    {
        // No game may be current while one is loading, so the placeholder keeps the polling
        // conditions valid in those frames.
        const auto game = MiniGameManager::currentGameMetaData();
        return game ? game->id : std::string("<none>");
    }

    MiniGameManager* manager = nullptr;
    Game::UIBattleLose* screen = nullptr;
};

TEST_F(UIBattleLoseTest, ContinueReloadsTheGamesAndLoadsTheShop)
{
    ASSERT_TRUE(RunUntilBegun(1));
    manager->LoadMiniGame(std::string("Battle"));
    ASSERT_TRUE(RunUntil([] { return Current() == "Battle"; }));
    ASSERT_FALSE(screen->isVisible());
    screen->Show();
    EXPECT_TRUE(screen->isVisible());
    // Taken before the click, so that waiting for one more proves a fresh start after it and not
    // an earlier one.
    const int before = begun;

    screen->OnClickContinue();
    ASSERT_TRUE(RunUntil([] { return Current() == "Shop"; }));
    EXPECT_TRUE(RunUntilBegun(before + 1));
    EXPECT_TRUE(Game::UIBattleLose::instance.Is(screen));
}

TEST_F(UIBattleLoseTest, ContinueWithoutAManagerDoesNothing)
{
    ASSERT_TRUE(RunUntilBegun(1));
    Engine::Destroy(manager->gameObject());
    engine.Step();
    screen->OnClickContinue();
    // Several frames are run so that a delayed reload would have time to show up.
    engine.StepFrames(10);
    EXPECT_EQ(MiniGameManager::instance.Get(), nullptr);
}

}  // namespace
