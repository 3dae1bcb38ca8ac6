/*
 * Checks TimeSpan as a signed count of ticks: splitting it into components, building it from
 * doubles, arithmetic and comparison. Results that do not fit must throw std::out_of_range rather
 * than wrap or saturate.
 */
#include "engine/runtime/TimeSpan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

using Engine::TimeSpan;

TEST(TimeSpanTest, ComponentsCarryTheSignOfTheSpan)
{
    const TimeSpan span(1, 2, 3, 4, 5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    // The day counts as 24 hours here, hence 26 with the 2 hours, whereas Hours() above gives just
    // the remainder.
    EXPECT_DOUBLE_EQ(span.TotalHours(), 26.0 + 3.0 / 60 + 4.0 / 3600 + 5.0 / 3'600'000);

    const TimeSpan negative = TimeSpan::FromHours(-1.5);
    // Components truncate toward zero and share the sign: -1.5 hours is -1 hour and -30 minutes,
    // not -2 hours and +30 minutes.
    EXPECT_EQ(negative.Hours(), -1);
    EXPECT_EQ(negative.Minutes(), -30);
    EXPECT_DOUBLE_EQ(negative.TotalMinutes(), -90.0);
    EXPECT_EQ(TimeSpan(0, 90, 0), TimeSpan(1, 30, 0));  // components may exceed their unit
}

TEST(TimeSpanTest, FromDoubleRoundsToTheNearestTick)
{
    // 0.3 s is 2999999.9999999995 ticks in binary: truncating would lose a tick.
    EXPECT_EQ(TimeSpan::FromSeconds(0.3).Ticks(), 3'000'000);
    // A millisecond is 10,000 ticks, so these two values are 0.4 and 0.6 ticks and fall on either
    // side of the rounding point.
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.00004).Ticks(), 0);
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.00006).Ticks(), 1);
    EXPECT_EQ(TimeSpan::FromDays(1).Ticks(), TimeSpan::kTicksPerDay);
    EXPECT_EQ(TimeSpan::FromMinutes(-2).Ticks(), -2 * TimeSpan::kTicksPerMinute);
}

TEST(TimeSpanTest, OutOfRangeIsAnError)
{
    // 1e9 days are 8.64e20 ticks, while a signed 64-bit count ends near 9.22e18.
    EXPECT_THROW((void)TimeSpan::FromDays(1e9), std::out_of_range);
    EXPECT_THROW((void)TimeSpan::FromSeconds(std::numeric_limits<double>::quiet_NaN()), std::out_of_range);
    EXPECT_THROW((void)(TimeSpan::MaxValue + TimeSpan(1)), std::out_of_range);
    EXPECT_THROW((void)(TimeSpan::MinValue - TimeSpan(1)), std::out_of_range);
    // MinValue lies one tick further from zero than MaxValue, so it has no positive counterpart;
    // the sum of -1 below shows the same asymmetry.
    EXPECT_THROW((void)-TimeSpan::MinValue, std::out_of_range);
    EXPECT_THROW((void)(TimeSpan::MaxValue * 2.0), std::out_of_range);
    EXPECT_THROW((void)(TimeSpan(5) / 0.0), std::out_of_range);
    EXPECT_EQ(TimeSpan::MaxValue + TimeSpan::MinValue, TimeSpan(-1));
}

TEST(TimeSpanTest, ArithmeticAndOrder)
{
    TimeSpan span = TimeSpan::FromSeconds(90);
    span -= TimeSpan::FromSeconds(30);
    EXPECT_EQ(span, TimeSpan::FromMinutes(1));
    EXPECT_EQ(span * 1.5, TimeSpan::FromSeconds(90));
    EXPECT_EQ(span / 4.0, TimeSpan::FromSeconds(15));
    // Dividing by another span gives a plain ratio, while dividing by a number gives a span.
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(1) / TimeSpan::FromMinutes(20), 3.0);
    EXPECT_LT(TimeSpan::FromSeconds(-1), TimeSpan::Zero);
    EXPECT_EQ(TimeSpan::FromSeconds(-5).Duration(), TimeSpan::FromSeconds(5));
}

}  // namespace
