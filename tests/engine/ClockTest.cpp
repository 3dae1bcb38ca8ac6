#include "engine/Clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <memory>
#include <thread>

#include "tests/support/FakeClock.h"

namespace {

using Engine::Clock;
using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::FakeClock;
using Engine::TimeSpan;

class ClockTest : public testing::Test {
protected:
    void TearDown() override { Clock::ResetSource(); }

    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(DateTime(2026, 3, 7, 12, 0, 0), TimeSpan(2, 0, 0));
};

TEST_F(ClockTest, ReadsTheInstalledSource)
{
    Clock::SetSource(clock);
    const DateTime utc = Clock::NowUtc();
    const DateTime local = Clock::NowLocal();
    EXPECT_EQ(utc, DateTime(2026, 3, 7, 12, 0, 0));
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(local, DateTime(2026, 3, 7, 14, 0, 0));
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(Clock::LocalTicks(), local.Ticks());
}

TEST_F(ClockTest, FakeMovesOnlyWhenTold)
{
    Clock::SetSource(clock);
    clock->Advance(TimeSpan::FromHours(11));
    EXPECT_EQ(Clock::NowLocal(), DateTime(2026, 3, 8, 1, 0, 0));  // the local date rolls over first
    EXPECT_EQ(Clock::NowUtc().Day(), 7);

    clock->Set(DateTime(2026, 12, 24, 18, 30, 0));  // a local time: UTC is two hours earlier
    EXPECT_EQ(Clock::NowUtc(), DateTime(2026, 12, 24, 16, 30, 0));
    clock->SetLocalOffset(TimeSpan(-5, 0, 0));
    EXPECT_EQ(Clock::NowLocal(), DateTime(2026, 12, 24, 11, 30, 0));
}

TEST_F(ClockTest, ResetGoesBackToTheSystemClock)
{
    Clock::SetSource(clock);
    Clock::ResetSource();
    const auto before = std::chrono::system_clock::now();
    const DateTime now = Clock::NowUtc();
    const auto after = std::chrono::system_clock::now();
    const auto toTicks = [](std::chrono::system_clock::time_point point) {
        return DateTime::kUnixEpochTicks +
               std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
                   point.time_since_epoch())
                   .count();
    };
    EXPECT_GE(now.Ticks(), toTicks(before) - 1);
    EXPECT_LE(now.Ticks(), toTicks(after));
    Clock::SetSource(nullptr);  // null also means the system source
    EXPECT_GE(Clock::NowUtc(), now);
}

TEST_F(ClockTest, SystemLocalOffsetMatchesTheTimeZone)
{
    const DateTime utc = Clock::NowUtc();
    const std::time_t seconds = static_cast<std::time_t>(utc.ToUnixTimeSeconds());
    std::tm local{};
    ASSERT_NE(localtime_r(&seconds, &local), nullptr);
    const TimeSpan offset = Clock::NowLocal() - utc;
    // The two reads straddle at most a moment; the offset is whole seconds of the zone.
    EXPECT_NEAR(offset.TotalSeconds(), static_cast<double>(local.tm_gmtoff), 5.0);
}

TEST_F(ClockTest, SwappingSourcesWhileAnotherThreadReadsIsSafe)
{
    std::atomic<bool> stop{false};
    std::atomic<int> reads{0};
    std::thread reader([&] {
        while (!stop) {
            (void)Clock::NowLocal();
            ++reads;
        }
    });
    // Each swap drops the last owner of the previous fake; a reader holding it must keep it alive. Swap until the
    // reader has overlapped many swaps, with a bound so that a stuck reader fails instead of hanging.
    int swaps = 0;
    while ((swaps < 2000 || reads < 200) && swaps < 10'000'000) {
        Clock::SetSource(std::make_shared<FakeClock>(DateTime(2026, 1, 1).AddTicks(swaps)));
        ++swaps;
    }
    stop = true;
    reader.join();
    EXPECT_GE(reads.load(), 200);
    EXPECT_EQ(Clock::NowUtc(), DateTime(2026, 1, 1).AddTicks(swaps - 1));
}

}  // namespace
