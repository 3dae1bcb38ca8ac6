/*
 * Checks DateTime's calendar arithmetic, its range limits and its handling of kind. A value is a
 * tick count from 0001-01-01, with 864,000,000,000 ticks in a day, so most tests compare a date
 * built from components with a known count or with another date. Two parameterised suites cover
 * valid dates in both directions and components that must be refused. Equality ignores the kind,
 * which is why tests that care about it check Kind separately.
 */
#include "engine/runtime/DateTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::DayOfWeek;
using Engine::TimeSpan;

// One calendar date with its independently known day count, weekday and day of the year.
struct CivilCase {
    const char* name;
    int year;
    int month;
    int day;
    // For 1900-03-01, 1899 full years give 1899 * 365 = 693135 days, plus 460 leap days, plus 59
    // days for January and February: 693654.
    std::int64_t days;  // since 0001-01-01
    // Day 0 is a Monday, so the weekday follows from the count modulo 7: 693654 leaves 3, a
    // Thursday.
    DayOfWeek dayOfWeek;
    // Counts from 1, so 31 December is 365 in a common year and 366 in a leap year.
    int dayOfYear;
};

class DateTimeCivil : public testing::TestWithParam<CivilCase> {};

// Goes from components to ticks first, then from ticks back to components. The second half starts
// at the end of the day, where an off-by-one in the division would spill into the next date.
TEST_P(DateTimeCivil, ConvertsBothWays)
{
    const CivilCase& row = GetParam();
    const DateTime date(row.year, row.month, row.day);
    EXPECT_EQ(date.Ticks(), row.days * TimeSpan::kTicksPerDay);
    EXPECT_EQ(date.DayOfWeek(), row.dayOfWeek);
    EXPECT_EQ(date.DayOfYear(), row.dayOfYear);

    // The last tick of the day still belongs to it; the next tick starts the next day.
    const DateTime lastTick = DateTime::FromTicks(date.Ticks() + TimeSpan::kTicksPerDay - 1);
    EXPECT_EQ(lastTick.Year(), row.year);
    EXPECT_EQ(lastTick.Month(), row.month);
    EXPECT_EQ(lastTick.Day(), row.day);
    EXPECT_EQ(lastTick.Hour(), 23);
    EXPECT_EQ(lastTick.Millisecond(), 999);
    // Date() drops the time of day, so it must land on the midnight the test began with.
    EXPECT_EQ(lastTick.Date(), date);
}

// Day counts: y * 365 + leap days before the year + days before the month + day - 1.
INSTANTIATE_TEST_SUITE_P(Cases, DateTimeCivil,
                         testing::Values(CivilCase{"First", 1, 1, 1, 0, DayOfWeek::Monday, 1},
                                         CivilCase{"Century1900NotLeap", 1900, 3, 1, 693654, DayOfWeek::Thursday, 60},
                                         CivilCase{"Feb28Of1900", 1900, 2, 28, 693653, DayOfWeek::Wednesday, 59},
                                         CivilCase{"Leap2000Feb29", 2000, 2, 29, 730178, DayOfWeek::Tuesday, 60},
                                         CivilCase{"Leap2000LastDay", 2000, 12, 31, 730484, DayOfWeek::Sunday, 366},
                                         CivilCase{"UnixEpoch", 1970, 1, 1, 719162, DayOfWeek::Thursday, 1},
                                         CivilCase{"Leap2024Feb29", 2024, 2, 29, 738944, DayOfWeek::Thursday, 60},
                                         CivilCase{"Leap2024LastDay", 2024, 12, 31, 739250, DayOfWeek::Tuesday, 366},
                                         CivilCase{"Common2026", 2026, 3, 7, 739681, DayOfWeek::Saturday, 66},
                                         CivilCase{"Last", 9999, 12, 31, 3652058, DayOfWeek::Friday, 365}),
                         [](const auto& info) { return std::string(info.param.name); });

// 1900 divides by 100 but not by 400, so it is common; 2000 divides by 400 and 2024 by 4 alone, so
// both are leap years; 2026 does not divide by 4.
TEST(DateTimeTest, LeapYearsFollowTheGregorianRule)
{
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_FALSE(DateTime::IsLeapYear(2026));
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2026, 4), 30);
}

TEST(DateTimeTest, ComponentsRoundTripThroughTicks)
{
    const DateTime time(2026, 3, 7, 14, 5, 9, 123, DateTimeKind::Local);
    // The tick count does not carry the kind, so it has to be handed over alongside the ticks to
    // survive.
    const DateTime back = DateTime::FromTicks(time.Ticks(), time.Kind());
    EXPECT_EQ(back.Year(), 2026);
    EXPECT_EQ(back.Month(), 3);
    EXPECT_EQ(back.Day(), 7);
    EXPECT_EQ(back.Hour(), 14);
    EXPECT_EQ(back.Minute(), 5);
    EXPECT_EQ(back.Second(), 9);
    EXPECT_EQ(back.Millisecond(), 123);
    EXPECT_EQ(back.Kind(), DateTimeKind::Local);
    EXPECT_EQ(back.TimeOfDay(), TimeSpan(0, 14, 5, 9, 123));
}

TEST(DateTimeTest, UnixTimeCountsFromTheEpoch)
{
    // 719162 days from 0001-01-01 times 864,000,000,000 ticks per day.
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621355968000000000);
    EXPECT_EQ(DateTime::kUnixEpochTicks, 621355968000000000);
    // 20519 whole days take 1,772,841,600 seconds, and the remaining 50,709 seconds are 14:05:09.
    // Day 719162 + 20519 = 739681 is 2026-03-07.
    const DateTime time = DateTime::FromUnixTimeSeconds(1'772'892'309);
    EXPECT_EQ(time, DateTime(2026, 3, 7, 14, 5, 9));
    EXPECT_EQ(time.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(time.ToUnixTimeSeconds(), 1'772'892'309);
    // Before the epoch, a part second rounds down, not toward zero.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500).ToUnixTimeSeconds(), -1);
    // This is the first second of year 10000, one past the last second that can be represented.
    EXPECT_THROW((void)DateTime::FromUnixTimeSeconds(253'402'300'800), std::out_of_range);
}

TEST(DateTimeTest, ArithmeticKeepsKindAndCrossesMonthsAndYears)
{
    const DateTime start(2024, 2, 28, 23, 0, 0, DateTimeKind::Utc);
    // Crosses midnight into 29 February, which exists because 2024 is a leap year.
    const DateTime next = start.AddHours(2);
    EXPECT_EQ(next, DateTime(2024, 2, 29, 1, 0, 0));
    // Needs its own check, since the equality above would pass with a different kind.
    EXPECT_EQ(next.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime(2025, 12, 31).AddDays(1), DateTime(2026, 1, 1));
    EXPECT_EQ(DateTime(2026, 3, 1).AddDays(-1), DateTime(2026, 2, 28));
    // The 90 minutes become 1:30, then 30 seconds, 500 milliseconds and a single tick are added.
    // TimeSpan with one argument counts ticks, so the last term is that single tick.
    EXPECT_EQ(start.AddMinutes(90).AddSeconds(30).AddMilliseconds(500).AddTicks(1) - start,
              TimeSpan(0, 1, 30, 30, 500) + TimeSpan(1));
    EXPECT_EQ(DateTime(2026, 3, 7) - TimeSpan::FromDays(7), DateTime(2026, 2, 28));
    // Fractions of a day are kept: half a day is 12 hours.
    EXPECT_EQ(DateTime(2026, 3, 7).AddDays(0.5).Hour(), 12);
}

TEST(DateTimeTest, ComparisonIgnoresKind)
{
    const DateTime utc(2026, 3, 7, DateTimeKind::Utc);
    const DateTime local(2026, 3, 7, DateTimeKind::Local);
    EXPECT_EQ(utc, local);
    // One tick is the smallest difference there is, and it decides the order whatever the kinds
    // are.
    EXPECT_LT(local, utc.AddTicks(1));
    EXPECT_LT(DateTime::MinValue, DateTime::MaxValue);
}

// Components that do not form a valid date and time.
struct InvalidCase {
    const char* name;
    int year;
    int month;
    int day;
    int hour;
    int minute;
    int second;
    int millisecond;
};

class DateTimeInvalid : public testing::TestWithParam<InvalidCase> {};

// Both ways of building a date must refuse the same input: TryCreate by returning nothing, the
// constructor by throwing.
TEST_P(DateTimeInvalid, IsRejected)
{
    const InvalidCase& row = GetParam();
    EXPECT_EQ(DateTime::TryCreate(row.year, row.month, row.day, row.hour, row.minute, row.second, row.millisecond),
              std::nullopt);
    EXPECT_THROW(DateTime(row.year, row.month, row.day, row.hour, row.minute, row.second, row.millisecond),
                 std::out_of_range);
}

// Each row spoils a single component and keeps the others valid, so a failure points at one check.
// Day limits depend on the month and year, hence the separate rows for February in 1900 and in
// 2026.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateTimeInvalid,
    testing::Values(InvalidCase{"YearZero", 0, 1, 1, 0, 0, 0, 0}, InvalidCase{"Year10000", 10000, 1, 1, 0, 0, 0, 0},
                    InvalidCase{"Month13", 2026, 13, 1, 0, 0, 0, 0}, InvalidCase{"DayZero", 2026, 1, 0, 0, 0, 0, 0},
                    InvalidCase{"Feb29CommonYear", 2026, 2, 29, 0, 0, 0, 0},
                    InvalidCase{"Feb29Of1900", 1900, 2, 29, 0, 0, 0, 0},
                    InvalidCase{"April31", 2026, 4, 31, 0, 0, 0, 0}, InvalidCase{"Hour24", 2026, 1, 1, 24, 0, 0, 0},
                    InvalidCase{"Minute60", 2026, 1, 1, 0, 60, 0, 0}, InvalidCase{"Second60", 2026, 1, 1, 0, 0, 60, 0},
                    InvalidCase{"Millisecond1000", 2026, 1, 1, 0, 0, 0, 1000},
                    InvalidCase{"NegativeHour", 2026, 1, 1, -1, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DateTimeTest, ResultsOutsideTheRangeAreErrors)
{
    EXPECT_THROW((void)DateTime::MaxValue.AddTicks(1), std::out_of_range);
    EXPECT_THROW((void)DateTime::MinValue.AddTicks(-1), std::out_of_range);
    // The lowest 64-bit value has no positive counterpart, so a range check that negates its
    // argument would overflow here.
    EXPECT_THROW((void)DateTime::MinValue.AddTicks(std::numeric_limits<std::int64_t>::min()), std::out_of_range);
    EXPECT_THROW((void)DateTime::FromTicks(DateTime::kMaxTicks + 1), std::out_of_range);
    // Ten million days is far beyond the 3,652,059 days that years 1 to 9999 contain.
    EXPECT_THROW((void)DateTime(2026, 1, 1).AddDays(1e7), std::out_of_range);
    // The largest value is the final tick of year 9999, not the midnight that starts its last day.
    EXPECT_EQ(DateTime::MaxValue.Year(), 9999);
    EXPECT_EQ(DateTime::MaxValue.Millisecond(), 999);
}

}  // namespace
