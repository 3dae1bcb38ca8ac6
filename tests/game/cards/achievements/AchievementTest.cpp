/*
 * Checks an achievement's life: loading its store, counting steps, completing, and raising the
 * banner that hides itself. The fixture wires a banner screen and an achievement with a target of
 * 3 but runs no frame, so a test can set the store, the target or the banner first and then call
 * `Start`. Calls to `BannerUp` turn the banner's visibility into a count of appearances.
 */
#include "game/cards/achievements/Achievement.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "game/cards/achievements/AchievementNotifications.h"
#include "game/foundation/screens/ScreenAnimators.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TestSprites.h"

namespace {

using Engine::PlayerPrefs;
using Game::Achievement;
using Game::AchievementNotifications;

constexpr double kFrame = 1.0 / 60;

// An achievement beside the completion banner, as the shop scene has them.
class AchievementTest : public testing::Test {
protected:
    AchievementTest()
    {
        Engine::GameObject& object = engine.CreateObject("AchievementNotifications");
        Engine::GameObject& panel = object.CreateChild("Panel");
        banner = &Game::ScreenAnimators::AddScreen<AchievementNotifications>(object, "AchievementNotifications", panel);
        Engine::GameObject& rowObject = panel.CreateChild("Row");
        auto& row = rowObject.AddComponent<Game::UIAchievement>();
        row.icon = rowObject.CreateChild("Icon").AddComponent<Engine::Image>();
        row.Title = rowObject.CreateChild("Title").AddComponent<Engine::Text>();
        Engine::GameObject& overlay = rowObject.CreateChild("Complete");
        overlay.SetActive(false);
        row.CompleteOverlay = overlay;
        banner->achievementDisplayObject = row;
        achievement.ID = "flame_shiny";
        achievement.DisplayName = "Playing with Fire";
        achievement.Icon = icon;
        achievement.targetNumber = 3;
        Achievement::onAchievementProgressed().Connect([this] { ++steps; });
    }

    void Start() { engine.Step(kFrame); }

    // Whether the banner is up, counting each time it comes up.
    bool BannerUp()
    {
        const bool up = banner->isVisible();
        // Only a change from hidden to visible counts, so a banner that came and went between two
        // calls would be missed; a test that counts has to poll around its frames.
        if (up && !wasUp) ++bannersShown;
        wasUp = up;
        return up;
    }

    Engine::TestEngine engine;
    AchievementNotifications* banner = nullptr;
    std::shared_ptr<Engine::Sprite> icon = Engine::RoundedSprite(8, 2);
    // Declared after the engine because its initialiser creates the object there.
    Achievement& achievement = engine.CreateObject("flame_shiny").AddComponent<Achievement>();
    int steps = 0;
    int bannersShown = 0;
    bool wasUp = false;
};

TEST_F(AchievementTest, TheThirdStepCompletesWithOneBannerAndProgressCountsOn)
{
    Start();
    for (int step = 1; step <= 4; ++step) {
        // Steps 1 and 2 leave it open and step 3 reaches the target. Step 4 comes a third of a
        // second later, before the banner's three seconds are over, and must not raise another.
        achievement.progress(1);
        BannerUp();
        engine.StepFrames(20, kFrame);
        BannerUp();
        EXPECT_EQ(achievement.isComplete, step >= 3) << step;
    }
    EXPECT_TRUE(engine.RunUntil([&] { return !BannerUp(); }, 5, kFrame));
    // A fifth step after the banner has gone must still count and be stored, without bringing it
    // back.
    achievement.progress(1);
    engine.StepFrames(10, kFrame);
    BannerUp();
    EXPECT_EQ(bannersShown, 1);
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(achievement.currentProgress, 5);
    EXPECT_EQ(PlayerPrefs::GetString("flame_shiny.Achievement"), R"({"isComplete":true,"currentProgress":5})");
}

TEST_F(AchievementTest, EachStepIsStored)
{
    Start();
    // Starting alone writes no store; the first step does.
    EXPECT_FALSE(achievement.SaveExists());
    achievement.progress(1);
    EXPECT_TRUE(achievement.SaveExists());
    EXPECT_EQ(PlayerPrefs::GetString("flame_shiny.Achievement"), R"({"isComplete":false,"currentProgress":1})");
    EXPECT_FLOAT_EQ(achievement.progressDT(), 1.0f / 3.0f);
}

TEST_F(AchievementTest, TheBannerShowsTheAchievementAndHidesAfterThreeSecondsOfRealTime)
{
    Start();
    // Game time stands still here, so a hide delay measured in scaled time would never end.
    Engine::Time::timeScale = 0;
    achievement.progress(3);
    const Game::UIAchievement& row = *banner->achievementDisplayObject;
    EXPECT_EQ(row.Title->text, "Playing with Fire");
    EXPECT_EQ(row.icon->sprite, icon);
    EXPECT_TRUE(row.CompleteOverlay->activeSelf());
    // About 174 frames reach 2.9 seconds, just short of the hide; the next 36 or so pass 3 seconds
    // and leave room for the animation.
    engine.StepFrames(static_cast<int>(2.9 / kFrame), kFrame);
    EXPECT_TRUE(banner->isVisible());
    engine.StepFrames(static_cast<int>(0.6 / kFrame), kFrame);  // 3 s, then the hide animation
    EXPECT_FALSE(banner->isVisible());
}

TEST_F(AchievementTest, ABannerGoneBeforeItsHideIsLeftAlone)
{
    Start();
    achievement.progress(3);
    Engine::Destroy(banner->gameObject());
    // 240 frames make 4 seconds, past the moment at which the hide is due, so the pending hide has
    // to cope with a missing banner.
    engine.StepFrames(240, kFrame);
    EXPECT_EQ(AchievementNotifications::instance.Get(), nullptr);
    EXPECT_TRUE(achievement.isComplete);
}

TEST_F(AchievementTest, WithoutABannerTheAchievementStillCompletes)
{
    // Destroyed before the first frame, so completion finds no banner to show.
    Engine::Destroy(banner->gameObject());
    Start();
    achievement.progress(3);
    EXPECT_TRUE(achievement.isComplete);
}

struct TargetCase {
    const char* name;
    int target;
};

class AchievementTargetTest : public AchievementTest, public testing::WithParamInterface<TargetCase> {};

TEST_P(AchievementTargetTest, ATargetOfZeroOrLessIsReachedAtTheFirstStep)
{
    achievement.targetNumber = GetParam().target;
    Start();
    // With no progress yet, plain division would give 0/0 for the first case and zero for the
    // second, but both must read as full.
    EXPECT_EQ(achievement.progressDT(), 1.0f);
    achievement.progress(1);
    EXPECT_TRUE(achievement.isComplete);
    EXPECT_TRUE(banner->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Cases, AchievementTargetTest,
                         testing::Values(TargetCase{"Zero", 0}, TargetCase{"Negative", -2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AchievementTest, StartLoadsTheStoredProgress)
{
    // Stored before `Start` so that the first frame loads it; 2 plus one step then reaches 3.
    PlayerPrefs::SetString("flame_shiny.Achievement", R"({"isComplete":false,"currentProgress":2})");
    Start();
    EXPECT_EQ(achievement.currentProgress, 2);
    achievement.progress(1);
    EXPECT_TRUE(achievement.isComplete);
}

TEST_F(AchievementTest, AnUnreadableStoreIsReportedAndLeavesTheProgress)
{
    // This is valid JSON but an array, where a stored progress is an object.
    PlayerPrefs::SetString("flame_shiny.Achievement", "[1,2]");
    Start();
    EXPECT_EQ(achievement.currentProgress, 0);
    EXPECT_FALSE(achievement.isComplete);
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Error),
              std::vector<std::string>{
                  "Achievement flame_shiny: the stored progress \"[1,2]\" is not readable; it keeps its progress."});
}

}  // namespace
