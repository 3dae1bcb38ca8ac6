/*
 * Checks the three ways to pulse the device: a single pulse, a rate-limited one and the six-pulse
 * success pattern, each subject to the stored haptics switch. The rate limit counts game time and
 * stops with it, while the pattern keeps running when the game is paused. Most tests read the
 * pulses from a fake device; the last uses the desktop one, which also records when each pulse
 * came.
 */
#include "game/foundation/sound/HapticUtil.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "device/DesktopHaptics.h"
#include "device/FakeHaptics.h"
#include "device/Haptics.h"
#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "tests/support/TestEngine.h"

namespace {

using Device::HapticType;
using Game::HapticUtil;

/// Calls `fn` every frame.
class EveryFrame final : public Engine::Behaviour {
public:
    std::function<void()> fn;

protected:
    void Update() override
    {
        // The component exists before its function is assigned, and calling an empty std::function
        // would throw.
        if (fn) fn();
    }
};

class HapticUtilTest : public testing::Test {
protected:
    HapticUtilTest() { Device::Haptics::Set(haptics); }

    static void SwitchHaptics(bool on) { Engine::PlayerPrefs::SetInt(HapticUtil::kHapticsEnabledKey, on ? 1 : 0); }

    Engine::TestEngine engine;
    std::shared_ptr<Device::FakeHaptics> haptics = std::make_shared<Device::FakeHaptics>();
};

TEST_F(HapticUtilTest, TheRateLimitedPulseComesAboutEveryThirdFrameAtSixtyFramesASecond)
{
    std::vector<std::int64_t> pulseFrames;
    engine.CreateObject("Caller").AddComponent<EveryFrame>().fn = [&] {
        // The growth of the list tells whether this call pulsed or was held back by the limit.
        const std::size_t before = haptics->played.size();
        HapticUtil::LimitedHaptic(0.05f, HapticType::Selection);
        if (haptics->played.size() > before) pulseFrames.push_back(Engine::Time::frameCount());
    };
    engine.StepFrames(61);

    // The first pulse comes in frame 4, which leaves 57 frames. Gaps of three give 19 more pulses,
    // 20 in all; gaps of four give 14 more, 15 in all.
    ASSERT_GE(pulseFrames.size(), 15u);
    EXPECT_LE(pulseFrames.size(), 20u);
    // Game time is 0 in the first frame and the first pulse waits for 0.05 s of it: three frames on.
    EXPECT_EQ(pulseFrames.front(), 4);
    for (std::size_t i = 1; i < pulseFrames.size(); ++i) {
        // Three frames of 1/60 s make just 0.05 s, so rounding in the summed time can push a pulse
        // to the fourth frame.
        const std::int64_t gap = pulseFrames[i] - pulseFrames[i - 1];
        EXPECT_TRUE(gap == 3 || gap == 4) << "gap of " << gap << " frames before pulse " << i;
    }
    EXPECT_EQ(haptics->played, std::vector<HapticType>(pulseFrames.size(), HapticType::Selection));
}

TEST_F(HapticUtilTest, TheRateLimitWaitsOnGameTime)
{
    engine.StepFrames(10);
    HapticUtil::LimitedHaptic(0.05f, HapticType::Selection);
    // With game time stopped, the 30 further calls stay within 0.05 s of the first pulse however
    // many frames pass.
    Engine::Time::timeScale = 0;
    for (int i = 0; i < 30; ++i) {
        engine.Step();
        HapticUtil::LimitedHaptic(0.05f, HapticType::Selection);
    }
    EXPECT_EQ(haptics->played.size(), 1u);
}

TEST_F(HapticUtilTest, WithTheSwitchOffNoPathPulsesAndARefusedPulseNotesNoTime)
{
    engine.StepFrames(2);
    SwitchHaptics(false);
    EXPECT_FALSE(HapticUtil::Haptic(HapticType::HeavyImpact));
    HapticUtil::SuccessHaptic(HapticType::Success);
    engine.StepFrames(6, 0.25);  // game time 1.5 s: past every pulse of the pattern and the rate limit
    HapticUtil::LimitedHaptic(0.05f, HapticType::Selection);
    EXPECT_TRUE(haptics->played.empty());

    SwitchHaptics(true);
    engine.Step(0.01);  // 0.01 s after the refused pulse: had it noted its time, this one would wait
    HapticUtil::LimitedHaptic(0.05f, HapticType::Selection);
    // The single pulse is not held back by the limit, although another was played in this very
    // frame.
    EXPECT_TRUE(HapticUtil::Haptic(HapticType::HeavyImpact));
    EXPECT_EQ(haptics->played, (std::vector<HapticType>{HapticType::Selection, HapticType::HeavyImpact}));
}

TEST_F(HapticUtilTest, EachSuccessPulseAsksTheSwitchWhenItComesDue)
{
    engine.StepFrames(2, 0.125);
    Engine::Post([] { HapticUtil::SuccessHaptic(HapticType::Success); });  // from a frame's input, as a press
    engine.StepFrames(5, 0.125);                                           // the pulses at 0, 0.25 and 0.5 s are due
    SwitchHaptics(false);
    // These 1.5 s cover the times of the remaining three pulses, so a pattern that checked the
    // switch only at its start would have played six.
    engine.StepFrames(12, 0.125);
    EXPECT_EQ(haptics->played, std::vector<HapticType>(3, HapticType::Success));
}

TEST_F(HapticUtilTest, TheSuccessPatternPlaysSixPulsesAQuarterSecondApartWhileTheGameIsPaused)
{
    auto desktop = std::make_shared<Device::DesktopHaptics>();
    Device::Haptics::Set(desktop);
    engine.StepFrames(2, 0.125);
    Engine::Time::timeScale = 0;
    Engine::Post([] { HapticUtil::SuccessHaptic(HapticType::Warning); });
    // Sixteen frames last 2 s, enough for the sixth pulse at 1.25 s and for a seventh to show if
    // there were one.
    engine.StepFrames(16, 0.125);

    const auto& pulses = desktop->Pulses();
    ASSERT_EQ(pulses.size(), 6u);
    for (std::size_t i = 1; i < pulses.size(); ++i) {
        EXPECT_EQ(pulses[i].type, HapticType::Warning);
        // A quarter second is exactly two frames of 0.125 s, and both values are exact in binary,
        // so the gaps can be compared this strictly.
        EXPECT_DOUBLE_EQ(pulses[i].realtimeSeconds - pulses[i - 1].realtimeSeconds, 0.25);
    }
}

}  // namespace
