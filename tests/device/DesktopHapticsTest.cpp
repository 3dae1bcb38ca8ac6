/*
 * Checks that desktop haptics record pulses with their real time, and that the global accessor
 * hands out one shared object which a test can replace. The replacement lasts only as long as the
 * engine it was set under.
 */
#include "device/DesktopHaptics.h"

#include <memory>

#include <gtest/gtest.h>

#include "device/FakeHaptics.h"
#include "device/Haptics.h"
#include "tests/support/TestEngine.h"

namespace {

using Device::HapticType;

TEST(DesktopHaptics, RecordsEachPulseWithItsRealTimeAndSkipsNone)
{
    Engine::TestEngine engine;
    Device::DesktopHaptics haptics;
    engine.StepFrames(2, 0.25);
    haptics.Play(HapticType::Selection);
    haptics.Play(HapticType::None);
    engine.Step(0.5);
    haptics.Play(HapticType::HeavyImpact);
    // Three calls leave two records because None is skipped. The first comes after two steps of
    // 0.25 s, at 0.5 s, and the second after another 0.5 s, at 1.0 s.
    ASSERT_EQ(haptics.Pulses().size(), 2u);
    EXPECT_EQ(haptics.Pulses()[0].type, HapticType::Selection);
    EXPECT_DOUBLE_EQ(haptics.Pulses()[0].realtimeSeconds, 0.5);
    EXPECT_EQ(haptics.Pulses()[1].type, HapticType::HeavyImpact);
    EXPECT_DOUBLE_EQ(haptics.Pulses()[1].realtimeSeconds, 1.0);
}

TEST(Haptics, GivesTheDesktopStandInUntilATestSetsOneAndForgetsItWhenTheEngineEnds)
{
    auto fake = std::make_shared<Device::FakeHaptics>();
    {
        Engine::TestEngine engine;
        const auto desktop = Device::Haptics::Get();
        EXPECT_NE(std::dynamic_pointer_cast<Device::DesktopHaptics>(desktop), nullptr);
        EXPECT_EQ(Device::Haptics::Get(), desktop);
        Device::Haptics::Set(fake);
        Device::Haptics::Get()->Play(HapticType::Success);
        EXPECT_EQ(fake->played, std::vector<HapticType>{HapticType::Success});
    }
    Engine::TestEngine next;
    EXPECT_NE(Device::Haptics::Get(), fake);
    // A count of 1 means that only this test still holds the fake, so the accessor let go of its
    // reference.
    EXPECT_EQ(fake.use_count(), 1);
}

}  // namespace
