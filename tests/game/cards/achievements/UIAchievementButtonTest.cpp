/*
 * Runs the achievement button through whole engine frames and reads the text it writes to its
 * label. The fixture sets up a manager with six achievements of target 2 and a button that counts
 * them. The text first changes on the second frame, so tests let two frames pass before they
 * report progress directly on an achievement.
 */
#include "game/cards/achievements/UIAchievementButton.h"

#include <gtest/gtest.h>

#include "game/cards/achievements/Achievement.h"
#include "game/cards/achievements/AchievementManager.h"
#include "tests/support/TestEngine.h"

namespace {

constexpr double kFrame = 1.0 / 60;

class UIAchievementButtonTest : public testing::Test {
protected:
    UIAchievementButtonTest()
    {
        Engine::GameObject& root = engine.CreateObject("AchievementManager");
        manager = &root.AddComponent<Game::AchievementManager>();
        for (int i = 0; i < 6; ++i) {
            auto& achievement =
                engine.CreateObject("Achievement" + std::to_string(i)).AddComponent<Game::Achievement>();
            achievement.ID = "a" + std::to_string(i);
            achievement.targetNumber = 2;
            manager->achievements.emplace_back(achievement);
        }
        button.text = label;
        // A text no count can produce, so the first test can tell that nothing has been written
        // yet.
        label.text = "-";
    }

    // Declared first because the initialisers below create their objects through it. They run
    // before the constructor body, so the button exists before the manager.
    Engine::TestEngine engine;
    Game::AchievementManager* manager = nullptr;
    Engine::GameObject& buttonObject = engine.CreateObject("AchievementButton");
    Engine::Text& label = buttonObject.AddComponent<Engine::Text>();
    Game::UIAchievementButton& button = buttonObject.AddComponent<Game::UIAchievementButton>();
};

TEST_F(UIAchievementButtonTest, ReadsCompleteOverAllFromTheSchedulersNextRun)
{
    engine.Step(kFrame);  // start: the refresh is scheduled, not run
    EXPECT_EQ(label.text, "-");
    engine.Step(kFrame);
    EXPECT_EQ(label.text, "0 / 6");
}

TEST_F(UIAchievementButtonTest, FollowsEveryProgressStep)
{
    engine.StepFrames(2, kFrame);
    manager->achievements[4]->progress(1);
    EXPECT_EQ(label.text, "0 / 6");
    manager->achievements[4]->progress(1);
    EXPECT_EQ(label.text, "1 / 6");
    // Five steps against a target of 2 still complete one achievement, so the count goes from 1 to
    // 2.
    manager->achievements[0]->progress(5);
    EXPECT_EQ(label.text, "2 / 6");
}

TEST_F(UIAchievementButtonTest, ADestroyedButtonStopsListening)
{
    engine.StepFrames(2, kFrame);
    Engine::Destroy(buttonObject);
    engine.Step(kFrame);
    EXPECT_EQ(Game::Achievement::onAchievementProgressed().HandlerCount(), 1u);  // the default handler alone
    // Reaches the target of 2 in one call, with the button already gone.
    manager->achievements[1]->progress(2);
}

TEST(UIAchievementButtonAloneTest, WithoutAManagerItReadsNothingOfNothing)
{
    Engine::TestEngine engine;
    Engine::GameObject& object = engine.CreateObject("AchievementButton");
    auto& label = object.AddComponent<Engine::Text>();
    object.AddComponent<Game::UIAchievementButton>().text = label;
    engine.StepFrames(2, kFrame);
    EXPECT_EQ(label.text, "0 / 0");
}

}  // namespace
