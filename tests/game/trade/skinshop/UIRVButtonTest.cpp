/*
 * Drives a watch button through its states and reads the outcome from `interactable`, `IsPolling`
 * and the number of matching log lines. `SetStateButton` is the entry point: its first argument
 * asks for a pressable button, its second for a check that a rewarded video is ready. When that
 * check fails, the button is locked and a poll looks again on real time until `rewardedReady`
 * turns true. The exact log text serves as the counter of checks, so a change to either message
 * breaks the counts.
 */
#include "game/trade/skinshop/UIRVButton.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/LogType.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiKit.h"
#include "game/foundation/ads/AdManager.h"
#include "tests/support/FakeLxSDK.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::UIRVButton;

constexpr const char* kCheck = "SetStateButton \"WatchButton\" For Type: RV_SHOP_UNLOCK";
constexpr const char* kLoop = "Looping Refresh RV Button \"WatchButton\" For Type: RV_SHOP_UNLOCK";

// A watch button under a canvas, its label below it, with the game paused: the poll runs on real time.
class UIRVButtonTest : public testing::Test {
protected:
    UIRVButtonTest()
    {
        Drosk::Ads::AdManager::SetupPMEvents();
        Engine::GameObject& canvas = Engine::UiKit::CreateOverlayCanvas("Canvas").gameObject();
        button = &Engine::UiKit::AddButton(canvas, "WatchButton", "WATCH");
        rv = &button->gameObject().AddComponent<UIRVButton>();
        rv->rewardedVariant = Drosk::Ads::AdVariantReference("RV_SHOP_UNLOCK");
        engine.Step();
        // Set after the first step, so every later frame runs at zero scale and a poll that waited
        // on scaled time would not advance.
        Engine::Time::timeScale = 0;
    }

    [[nodiscard]] std::size_t Count(const char* line) const
    {
        const std::vector<std::string> lines = engine.Log().Messages(Engine::LogType::Log);
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
    }

    // `mutable` lets the const `Count` use the log as a non-const object. Being declared first,
    // the engine exists before the fake SDK is installed and outlives it.
    mutable Engine::TestEngine engine;
    std::shared_ptr<Lx::FakeLxSDK> sdk = Lx::FakeLxSDK::Install();
    Engine::Button* button = nullptr;
    UIRVButton* rv = nullptr;
};

TEST_F(UIRVButtonTest, AReadyVideoLeavesThePressableButtonAlone)
{
    sdk->rewardedReady = true;
    rv->SetStateButton(true, true);
    EXPECT_TRUE(button->interactable);
    EXPECT_FALSE(rv->IsPolling());
    EXPECT_EQ(Count(kCheck), 1U);
}

// The first 3 frames reach 0.06 s and hold the first check; 45 more reach 0.96 s, still short of
// the second. The last 5 reach 1.06 s, so that check finds the video, unlocks the button and ends
// the poll.
TEST_F(UIRVButtonTest, WithoutAVideoTheButtonWaitsAndChecksEachRealSecond)
{
    rv->SetStateButton(true, true);
    EXPECT_FALSE(button->interactable);
    EXPECT_TRUE(rv->IsPolling());
    engine.StepFrames(3, 0.02);  // the first check after 0.01 s
    EXPECT_EQ(Count(kLoop), 1U);
    engine.StepFrames(45, 0.02);  // 0.96 s
    EXPECT_EQ(Count(kLoop), 1U);
    sdk->rewardedReady = true;
    engine.StepFrames(5, 0.02);  // past 1.01 s
    EXPECT_EQ(Count(kLoop), 2U);
    EXPECT_TRUE(button->interactable);
    EXPECT_FALSE(rv->IsPolling());
    engine.StepFrames(120, 0.02);
    EXPECT_EQ(Count(kLoop), 2U);
}

// Activating the object again does not resume the poll: 3 s pass with a video ready, yet the
// button stays locked.
TEST_F(UIRVButtonTest, DisablingTheButtonsObjectStopsThePoll)
{
    rv->SetStateButton(true, true);
    engine.StepFrames(3, 0.02);
    button->gameObject().SetActive(false);
    EXPECT_FALSE(rv->IsPolling());
    sdk->rewardedReady = true;
    button->gameObject().SetActive(true);
    engine.StepFrames(150, 0.02);
    EXPECT_EQ(Count(kLoop), 1U);
    EXPECT_FALSE(button->interactable);
}

TEST_F(UIRVButtonTest, ANotPressableStateChecksNothingAndEndsThePoll)
{
    rv->SetStateButton(true, true);
    ASSERT_TRUE(rv->IsPolling());
    rv->SetStateButton(false, true);
    EXPECT_FALSE(rv->IsPolling());
    sdk->rewardedReady = true;
    engine.StepFrames(150, 0.02);
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(Count(kCheck), 1U);
    EXPECT_EQ(Count(kLoop), 0U);
    rv->SetStateButton(true, false);  // pressable without a check
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(Count(kCheck), 1U);
}

// Destruction waits for the end of the frame, so the step must be shorter than the 0.01 s delay,
// or a check could still log a line.
TEST_F(UIRVButtonTest, AButtonDestroyedWhilePollingStopsQuietly)
{
    rv->SetStateButton(true, true);
    Engine::Destroy(button->gameObject());
    engine.Step(0.001);  // gone at the end of this frame, before the first check is due
    engine.StepFrames(150, 0.02);
    EXPECT_EQ(Count(kLoop), 0U);
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Error), 0U) << engine.Log().Dump();
}

}  // namespace
