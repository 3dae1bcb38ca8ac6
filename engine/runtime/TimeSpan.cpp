/*
 * Turns durations in various units into a signed 64-bit tick count and does checked arithmetic on
 * it. Fractional input, scaling and division go through FromDoubleTicks, which rounds and checks
 * the range, while whole components go through ComponentTicks, which stays in integers. Addition,
 * subtraction and negation work on the ticks directly. Results that don't fit throw
 * std::out_of_range instead of wrapping.
 */
#include "engine/runtime/TimeSpan.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

// 2^63 as a double: every double below it in magnitude converts to int64 without overflow.
constexpr double kTickLimit = 9223372036854775808.0;

// `what` names the quantity in the error text. Rounding goes to the nearest tick with halves away
// from zero, so 0.00016 ms arrives as 1.6 and becomes 2 ticks.
TimeSpan FromDoubleTicks(double ticks, const char* what)
{
    // NaN must be caught first: it compares false with both limits below and would reach the int64
    // cast, which is undefined for it.
    if (std::isnan(ticks)) throw std::out_of_range(std::string("TimeSpan: ") + what + " is NaN");
    const double rounded = std::round(ticks);
    // The bounds are uneven because int64 holds -2^63 but not 2^63.
    if (rounded >= kTickLimit || rounded < -kTickLimit) {
        throw std::out_of_range(std::string("TimeSpan: ") + what + " is too long for a time span");
    }
    return TimeSpan(static_cast<std::int64_t>(rounded));
}

// Signs may be mixed, since the parts are summed before scaling: 1 day and -1 hour give 82,800,000
// ms, so 828,000,000,000 ticks.
std::int64_t ComponentTicks(std::int64_t days, std::int64_t hours, std::int64_t minutes, std::int64_t seconds,
                            std::int64_t milliseconds)
{
    // The components fit in int32, so the sum in milliseconds cannot overflow int64; only the tick scale can.
    const std::int64_t totalMilliseconds = (((days * 24 + hours) * 60 + minutes) * 60 + seconds) * 1000 + milliseconds;
    std::int64_t ticks = 0;
    if (__builtin_mul_overflow(totalMilliseconds, TimeSpan::kTicksPerMillisecond, &ticks)) {
        throw std::out_of_range("TimeSpan: the components are too long for a time span");
    }
    return ticks;
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : ticks(ComponentTicks(0, hours, minutes, seconds, 0)) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks(ComponentTicks(days, hours, minutes, seconds, milliseconds))
{
}

TimeSpan TimeSpan::FromMilliseconds(double milliseconds)
{
    return FromDoubleTicks(milliseconds * kTicksPerMillisecond, "milliseconds");
}

TimeSpan TimeSpan::FromSeconds(double seconds)
{
    return FromDoubleTicks(seconds * kTicksPerSecond, "seconds");
}

TimeSpan TimeSpan::FromMinutes(double minutes)
{
    return FromDoubleTicks(minutes * kTicksPerMinute, "minutes");
}

TimeSpan TimeSpan::FromHours(double hours)
{
    return FromDoubleTicks(hours * kTicksPerHour, "hours");
}

TimeSpan TimeSpan::FromDays(double days)
{
    return FromDoubleTicks(days * kTicksPerDay, "days");
}

TimeSpan TimeSpan::Negate() const
{
    // int64 has no positive counterpart for its lowest value, so negating it would overflow.
    // Duration relies on this check too.
    if (ticks == MinValue.ticks) throw std::out_of_range("TimeSpan: the negation of MinValue is out of range");
    return TimeSpan(-ticks);
}

TimeSpan TimeSpan::Duration() const
{
    return ticks < 0 ? Negate() : *this;
}

TimeSpan operator+(TimeSpan a, TimeSpan b)
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a.ticks, b.ticks, &sum)) throw std::out_of_range("TimeSpan: the sum is out of range");
    return TimeSpan(sum);
}

TimeSpan operator-(TimeSpan a, TimeSpan b)
{
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(a.ticks, b.ticks, &difference)) {
        throw std::out_of_range("TimeSpan: the difference is out of range");
    }
    return TimeSpan(difference);
}

TimeSpan operator*(TimeSpan a, double factor)
{
    // A double holds whole numbers exactly up to 2^53, about 28 years of ticks; longer spans may
    // lose their lowest ticks here.
    return FromDoubleTicks(static_cast<double>(a.ticks) * factor, "the product");
}

TimeSpan operator/(TimeSpan a, double divisor)
{
    // This also matches -0.0. A NaN divisor passes and is rejected in FromDoubleTicks.
    if (divisor == 0) throw std::out_of_range("TimeSpan: division by zero");
    return FromDoubleTicks(static_cast<double>(a.ticks) / divisor, "the quotient");
}

}  // namespace Engine
