/*
 * Takes the screen through its whole life: built on an inactive object, activated, shown, hidden
 * and destroyed. Along the way it checks the static `instance` and the visibility. The animator
 * timings are written to the test content before the screen is assembled, and `content` is
 * declared before `engine` so that it outlives it.
 */
#include "game/foundation/widgets/UIOfflineEarningsScreen.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/foundation/screens/ScreenAnimators.h"
#include "tests/support/TestContent.h"
#include "tests/support/TestEngine.h"

namespace {

TEST(UIOfflineEarningsScreenTest, PublishesItselfWhenCreatedAndShowsAndHidesAsEveryScreen)
{
    Engine::TestContent content;
    content.Write("Game/screenAnimators.json",
                  R"({"UIOfflineEarningsScreen": {"Show": 0.3, "Hide": 0.25, "Idle": 0.3}})");
    Engine::TestEngine engine;
    Engine::GameObject& object = engine.CreateObject("OfflineEarnings", false);
    Engine::GameObject& panel = object.CreateChild("Panel");
    auto& screen =
        Game::ScreenAnimators::AddScreen<Game::UIOfflineEarningsScreen>(object, "UIOfflineEarningsScreen", panel);
    // The object is still inactive, so the screen has not published itself yet.
    EXPECT_EQ(Game::UIOfflineEarningsScreen::instance.Get(), nullptr);
    object.SetActive(true);
    engine.Step();
    EXPECT_EQ(Game::UIOfflineEarningsScreen::instance.Get(), &screen);
    EXPECT_FALSE(screen.isVisible());

    bool shown = false;
    screen.Show([&shown] { shown = true; });
    EXPECT_TRUE(screen.isVisible());
    engine.StepFrames(24);  // 0.4 s: past the end of "Show"
    EXPECT_TRUE(shown);
    screen.Hide();
    // These 0.4 s also outlast the 0.25 s of "Hide".
    engine.StepFrames(24);
    EXPECT_FALSE(screen.isVisible());

    Engine::Destroy(object);
    // The instance is read after a further frame, once the destruction has been carried out.
    engine.Step();
    EXPECT_EQ(Game::UIOfflineEarningsScreen::instance.Get(), nullptr);
}

}  // namespace
