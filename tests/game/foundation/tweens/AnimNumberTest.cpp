/*
 * Checks the counting label AnimNumber: the text it writes into both label types, its delay and
 * callback, and the haptic ticks it gives while counting. The fixture puts both labels on one
 * object and installs a haptics device that records pulses with their real time, which the tick
 * tests read back.
 */
#include "game/foundation/tweens/AnimNumber.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/DesktopHaptics.h"
#include "device/Haptics.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeshLabel.h"
#include "game/foundation/sound/HapticUtil.h"
#include "tests/support/TestEngine.h"

namespace {

constexpr double kFrame = 0.0625;  // sixteen frames a second, exact in binary

class AnimNumberTest : public testing::Test {
protected:
    AnimNumberTest()
    {
        // The fixture keeps its own pointer to the installed device, so the tests see the pulses
        // that the counters cause.
        Device::Haptics::Set(haptics);
        engine.StepFrames(2, kFrame);
    }

    Engine::TestEngine engine;
    std::shared_ptr<Device::DesktopHaptics> haptics = std::make_shared<Device::DesktopHaptics>();
    Engine::GameObject& counter = engine.CreateObject("Counter");
    Engine::Text& text = counter.AddComponent<Engine::Text>();
    Engine::TextMeshLabel& textMesh = counter.AddComponent<Engine::TextMeshLabel>();
};

TEST_F(AnimNumberTest, BothLabelsShowThePrefixTheGroupedWholeValueAndTheSuffix)
{
    counter.AddComponent<Game::AnimNumber>().Animate("+", " coins", 0, 2 * 1234567.8, 1, 0);
    engine.StepFrames(8, kFrame);  // halfway: 1234567.8
    // The value is rounded, not cut: 1234567.8 shows as 1,234,568, and the end value 2469135.6 as
    // 2,469,136.
    EXPECT_EQ(text.text, "+1,234,568 coins");
    EXPECT_EQ(textMesh.text, "+1,234,568 coins");
    engine.StepFrames(8, kFrame);
    EXPECT_EQ(text.text, "+2,469,136 coins");
}

TEST_F(AnimNumberTest, ACounterEndsOnItsLastValueAfterItsDelayAndRunsItsCallback)
{
    bool done = false;
    counter.AddComponent<Game::AnimNumber>().Animate("", "", 100, 150, 0.5f, 0.25f, [&done] { done = true; });
    engine.StepFrames(3, kFrame);
    EXPECT_EQ(text.text, "");  // still in its delay
    // Twelve frames in all are 0.75 s, exactly the 0.25 s delay plus the 0.5 s run.
    engine.StepFrames(9, kFrame);
    EXPECT_EQ(text.text, "150");
    EXPECT_TRUE(done);
}

TEST_F(AnimNumberTest, CountersRunningTogetherTickAtMostFiveTimesASecondOfRealTime)
{
    Engine::GameObject& second = engine.CreateObject("Second");
    counter.AddComponent<Game::AnimNumber>().Animate("", "", 1000, 2, 0);
    second.AddComponent<Game::AnimNumber>().Animate("", "", 1000, 2, 0);
    // Two seconds at no more than five ticks a second give the upper bound of 10. Three frames are
    // 0.1875 s and too short a gap, so a tick can come every fourth frame, about 8 in 32 frames.
    engine.StepFrames(32, kFrame);

    const auto& pulses = haptics->Pulses();
    ASSERT_GE(pulses.size(), 7u);  // every fourth frame: 0.25 s is the first gap over 0.2 s
    EXPECT_LE(pulses.size(), 10u);
    for (std::size_t i = 0; i < pulses.size(); ++i) {
        EXPECT_EQ(pulses[i].type, Device::HapticType::LightImpact);
        // The pulses of both counters are in one list, so the gap holds across objects: the limit
        // is shared, not kept per counter.
        if (i > 0) EXPECT_GT(pulses[i].realtimeSeconds - pulses[i - 1].realtimeSeconds, 0.2);
    }
}

TEST_F(AnimNumberTest, CountersNeverTickWithHapticsOff)
{
    Engine::PlayerPrefs::SetInt(Game::HapticUtil::kHapticsEnabledKey, 0);
    counter.AddComponent<Game::AnimNumber>().Animate("", "", 1000, 1, 0);
    // 1.25 s outlasts the one-second run, so the count is complete and only the ticks are missing.
    engine.StepFrames(20, kFrame);
    EXPECT_EQ(text.text, "1,000");
    EXPECT_TRUE(haptics->Pulses().empty());
}

}  // namespace
