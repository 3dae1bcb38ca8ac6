/*
 * Checks that the screen publishes its static `instance` once its object is activated, and that
 * `Show` has no effect on it. The content file gives it a 0.3 s "Show" like other screens, so the
 * 0.4 s wait would reveal a show that did start.
 */
#include "game/foundation/widgets/UITestScreen.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "game/foundation/screens/ScreenAnimators.h"
#include "tests/support/TestContent.h"
#include "tests/support/TestEngine.h"

namespace {

TEST(UITestScreenTest, PublishesItselfWhenCreatedAndItsShowDoesNothing)
{
    Engine::TestContent content;
    content.Write("Game/screenAnimators.json", R"({"UITestScreen": {"Show": 0.3, "Hide": 0.25, "Idle": 0.3}})");
    Engine::TestEngine engine;
    Engine::GameObject& object = engine.CreateObject("Test", false);
    Engine::GameObject& panel = object.CreateChild("Panel");
    auto& screen = Game::ScreenAnimators::AddScreen<Game::UITestScreen>(object, "UITestScreen", panel);
    object.SetActive(true);
    engine.Step();
    EXPECT_EQ(Game::UITestScreen::instance.Get(), &screen);

    bool shown = false;
    screen.Show([&shown] { shown = true; });
    engine.StepFrames(24);  // 0.4 s: a "Show" would have ended
    EXPECT_FALSE(screen.isVisible());
    // The completion callback is dropped as well, so a caller must not wait for it.
    EXPECT_FALSE(shown);
}

}  // namespace
