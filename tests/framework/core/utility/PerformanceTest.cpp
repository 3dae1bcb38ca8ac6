/*
 * Runs the named execution timers on a fake clock, so that measured times are exact. A start and
 * an end with the same key produce one log line with the seconds and the matching number of
 * frames, and the tests compare that text. The clock source is global to the engine: the fixture
 * replaces it before each test and puts it back afterwards.
 */
#include "framework/core/utility/Performance.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/runtime/TimeSpan.h"
#include "framework/core/CoreTypes.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::LogType;
using Halvern::Utility::Performance;

class PerformanceTest : public testing::Test {
protected:
    PerformanceTest()
    {
        Halvern::RegisterCoreTypes();
        Engine::Clock::SetSource(clock);
    }
    // Runs before the members are destroyed, so the source is reset while the fake clock still
    // exists.
    ~PerformanceTest() override { Engine::Clock::ResetSource(); }

    Engine::TestEngine engine;
    std::shared_ptr<Engine::FakeClock> clock = std::make_shared<Engine::FakeClock>();
};

TEST_F(PerformanceTest, AnEndedTimerLogsSecondsAndFramesOfTheSinglePrecisionSixtieth)
{
    Performance::StartExecution("load");
    clock->Advance(Engine::TimeSpan::FromSeconds(1));
    Performance::EndExecution("load");
    // 1 / (1/60 as a float) lies a hair under 60.
    EXPECT_TRUE(engine.Log().Contains(
        LogType::Log, "Execution of load ended. Measured time: 1. Approx: 59.9999968707563 60FPS frames"))
        << engine.Log().Dump();
    EXPECT_TRUE(Performance::RegisteredExecutions().empty());
}

TEST_F(PerformanceTest, StartingTwiceOrEndingUnstartedOnlyLogs)
{
    Performance::StartExecution("load");
    clock->Advance(Engine::TimeSpan::FromSeconds(2));
    Performance::StartExecution("load");  // the first start stands
    Performance::EndExecution("other");
    EXPECT_TRUE(engine.Log().Contains(LogType::Log, "The key load already is measured. ignoring"));
    EXPECT_TRUE(engine.Log().Contains(LogType::Log, "The key other already not being currently measured. ignoring"));
    // Two seconds passed before the second start, so a result of 2 shows that it did not restart
    // the timer.
    Performance::EndExecution("load");
    EXPECT_TRUE(engine.Log().Contains(
        LogType::Log, "Execution of load ended. Measured time: 2. Approx: 119.999993741513 60FPS frames"))
        << engine.Log().Dump();
}

}  // namespace
