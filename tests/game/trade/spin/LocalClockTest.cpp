/*
 * Checks the local clock against a fake source with a fixed offset: first the time it reports,
 * then the text form of a date and the way back through `ParseDate`. The text holds whole seconds
 * and no zone, so a parsed value is marked as local, and ticks survive the round trip only when
 * they fall on a full second. The parse table pins how strictly the form is read.
 */
#include "game/trade/spin/LocalClock.h"

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/runtime/TimeSpan.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Game::LocalClock;

class LocalClockTest : public testing::Test {
protected:
    // `clock` is already built here, since members are initialised before the constructor body
    // runs.
    LocalClockTest() { Engine::Clock::SetSource(clock); }
    // The source is global, so leaving the fake installed would carry its time into later tests.
    ~LocalClockTest() override { Engine::Clock::ResetSource(); }

    Engine::TestEngine engine;
    // 2026-03-07 12:05:09 UTC, two hours east of Greenwich.
    std::shared_ptr<Engine::FakeClock> clock = std::make_shared<Engine::FakeClock>(
        DateTime(2026, 3, 7, 12, 5, 9, DateTimeKind::Utc), Engine::TimeSpan::FromHours(2));
};

TEST_F(LocalClockTest, NowIsTheLocalTimeOfTheInstalledSource)
{
    // 12:05:09 UTC plus the two hours of offset is 14:05:09.
    const DateTime local(2026, 3, 7, 14, 5, 9, DateTimeKind::Local);
    EXPECT_EQ(LocalClock::Now().Ticks(), local.Ticks());
    EXPECT_EQ(LocalClock::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(LocalClock::NowTicks(), local.Ticks());
    clock->Advance(Engine::TimeSpan::FromSeconds(90));
    EXPECT_EQ(LocalClock::NowTicks(), local.Ticks() + 90 * LocalClock::kTicksPerSecond);
}

TEST_F(LocalClockTest, TheDateTextIsTheFixedInvariantFormAndReadsBack)
{
    const std::string text = LocalClock::FormatDate(LocalClock::Now());
    EXPECT_EQ(text, "03/07/2026 14:05:09");
    const std::optional<DateTime> parsed = LocalClock::ParseDate(text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Ticks(), LocalClock::NowTicks());
    EXPECT_EQ(parsed->Kind(), DateTimeKind::Local);
    // The 999 milliseconds are cut off, not rounded; rounding would turn the text into the first
    // second of 2027.
    EXPECT_EQ(LocalClock::FormatDate(DateTime(2026, 12, 31, 23, 59, 59, 999)), "12/31/2026 23:59:59");
}

struct ParseCase {
    const char* name;
    const char* text;
    bool parses;
};

// Needs neither engine nor fake clock, as parsing depends on the text alone.
class LocalClockParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(LocalClockParseTest, OnlyTheWrittenFormParses)
{
    EXPECT_EQ(LocalClock::ParseDate(GetParam().text).has_value(), GetParam().parses) << GetParam().text;
}

// The month comes first, so "13/02/2026" is rejected rather than read as 13 February. Dates must
// also exist: 29 February parses for 2028, a leap year, and fails for 2026. Missing leading zeros
// or a single extra space are enough to reject a text.
INSTANTIATE_TEST_SUITE_P(Cases, LocalClockParseTest,
                         testing::Values(ParseCase{"Written", "01/02/2026 03:04:05", true},
                                         ParseCase{"LeapDay", "02/29/2028 00:00:00", true},
                                         ParseCase{"SingleDigits", "1/2/2026 3:04:05", false},
                                         ParseCase{"DateAlone", "01/02/2026", false},
                                         ParseCase{"Sortable", "2026-01-02T03:04:05", false},
                                         ParseCase{"LeadingSpace", " 01/02/2026 03:04:05", false},
                                         ParseCase{"TrailingSpace", "01/02/2026 03:04:05 ", false},
                                         ParseCase{"TwelveHourMark", "01/02/2026 03:04:05 PM", false},
                                         ParseCase{"NoLeapDay", "02/29/2026 00:00:00", false},
                                         ParseCase{"ThirtiethOfFebruary", "02/30/2028 10:00:00", false},
                                         ParseCase{"Hour24", "01/02/2026 24:00:00", false},
                                         ParseCase{"Month13", "13/02/2026 10:00:00", false},
                                         ParseCase{"Empty", "", false},
                                         ParseCase{"Letters", "ab/cd/efgh ij:kl:mn", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
