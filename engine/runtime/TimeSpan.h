#pragma once

#include <compare>
#include <cstdint>

namespace Engine {

/// A signed duration in ticks of 100 ns, as the original runtime's time span.
///
/// Components (`Days`, `Hours`, ...) carry the sign of the whole span (-1.5 h has Hours -1 and Minutes -30).
/// Arithmetic that leaves the 64-bit tick range throws std::out_of_range: that is a programmer error, not input.
class TimeSpan {
public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 1'000 * kTicksPerMillisecond;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

    static const TimeSpan Zero;      ///< No time.
    static const TimeSpan MaxValue;  ///< The longest positive span (10675199.02:48:05.4775807).
    static const TimeSpan MinValue;  ///< The longest negative span (-10675199.02:48:05.4775808).

    /// Construct an empty span.
    constexpr TimeSpan() = default;
    /// Construct a span of `ticks` 100-ns ticks.
    explicit constexpr TimeSpan(std::int64_t ticks) : ticks(ticks) {}
    /// Construct a span of hours, minutes and seconds (each may be negative or exceed its unit).
    TimeSpan(int hours, int minutes, int seconds);
    /// Construct a span of days, hours, minutes, seconds and milliseconds (each may be negative or exceed its unit).
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    /// Return a span of `ticks` ticks.
    [[nodiscard]] static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    /// Return a span of `milliseconds`, rounded to the nearest tick; throws std::out_of_range when too long or NaN.
    [[nodiscard]] static TimeSpan FromMilliseconds(double milliseconds);
    /// Return a span of `seconds`, rounded to the nearest tick; throws std::out_of_range when too long or NaN.
    [[nodiscard]] static TimeSpan FromSeconds(double seconds);
    /// Return a span of `minutes`, rounded to the nearest tick; throws std::out_of_range when too long or NaN.
    [[nodiscard]] static TimeSpan FromMinutes(double minutes);
    /// Return a span of `hours`, rounded to the nearest tick; throws std::out_of_range when too long or NaN.
    [[nodiscard]] static TimeSpan FromHours(double hours);
    /// Return a span of `days`, rounded to the nearest tick; throws std::out_of_range when too long or NaN.
    [[nodiscard]] static TimeSpan FromDays(double days);

    /// Return the length in 100-ns ticks.
    [[nodiscard]] constexpr std::int64_t Ticks() const { return ticks; }
    /// Return the whole days.
    [[nodiscard]] constexpr int Days() const { return static_cast<int>(ticks / kTicksPerDay); }
    /// Return the hours within the day, -23 to 23.
    [[nodiscard]] constexpr int Hours() const { return static_cast<int>(ticks / kTicksPerHour % 24); }
    /// Return the minutes within the hour, -59 to 59.
    [[nodiscard]] constexpr int Minutes() const { return static_cast<int>(ticks / kTicksPerMinute % 60); }
    /// Return the seconds within the minute, -59 to 59.
    [[nodiscard]] constexpr int Seconds() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }
    /// Return the milliseconds within the second, -999 to 999.
    [[nodiscard]] constexpr int Milliseconds() const { return static_cast<int>(ticks / kTicksPerMillisecond % 1000); }

    /// Return the length in days, fractions included.
    [[nodiscard]] constexpr double TotalDays() const { return static_cast<double>(ticks) / kTicksPerDay; }
    /// Return the length in hours, fractions included.
    [[nodiscard]] constexpr double TotalHours() const { return static_cast<double>(ticks) / kTicksPerHour; }
    /// Return the length in minutes, fractions included.
    [[nodiscard]] constexpr double TotalMinutes() const { return static_cast<double>(ticks) / kTicksPerMinute; }
    /// Return the length in seconds, fractions included.
    [[nodiscard]] constexpr double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
    /// Return the length in milliseconds, fractions included.
    [[nodiscard]] constexpr double TotalMilliseconds() const
    {
        return static_cast<double>(ticks) / kTicksPerMillisecond;
    }

    /// Return the span with its sign flipped; throws std::out_of_range for MinValue.
    [[nodiscard]] TimeSpan Negate() const;
    /// Return the absolute length; throws std::out_of_range for MinValue.
    [[nodiscard]] TimeSpan Duration() const;

    /// Return the sum; throws std::out_of_range on overflow.
    friend TimeSpan operator+(TimeSpan a, TimeSpan b);
    /// Return the difference; throws std::out_of_range on overflow.
    friend TimeSpan operator-(TimeSpan a, TimeSpan b);
    /// Return the negated span; throws std::out_of_range for MinValue.
    friend TimeSpan operator-(TimeSpan a) { return a.Negate(); }
    /// Return the span scaled by a factor, rounded to the nearest tick; throws std::out_of_range on overflow or NaN.
    friend TimeSpan operator*(TimeSpan a, double factor);
    /// Return the span scaled by a factor, rounded to the nearest tick; throws std::out_of_range on overflow or NaN.
    friend TimeSpan operator*(double factor, TimeSpan a) { return a * factor; }
    /// Return the span divided by a divisor, rounded to the nearest tick; throws std::out_of_range on overflow, NaN
    /// or division by zero.
    friend TimeSpan operator/(TimeSpan a, double divisor);
    /// Return how many times `b` fits in `a` (infinity or NaN when `b` is zero).
    friend double operator/(TimeSpan a, TimeSpan b)
    {
        return static_cast<double>(a.ticks) / static_cast<double>(b.ticks);
    }

    /// Add a span in place; throws std::out_of_range on overflow.
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    /// Subtract a span in place; throws std::out_of_range on overflow.
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

    /// Compare by length.
    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

private:
    std::int64_t ticks = 0;
};

inline constexpr TimeSpan TimeSpan::Zero{0};
inline constexpr TimeSpan TimeSpan::MaxValue{INT64_MAX};
inline constexpr TimeSpan TimeSpan::MinValue{INT64_MIN};

}  // namespace Engine
