#pragma once

#include <compare>
#include <cstdint>
#include <optional>

#include "engine/runtime/DateTimeKind.h"
#include "engine/runtime/DayOfWeek.h"
#include "engine/runtime/TimeSpan.h"

namespace Engine {

/// A civil date and time in the proleptic Gregorian calendar, from 0001-01-01 00:00:00 to 9999-12-31
/// 23:59:59.9999999, held as ticks of 100 ns since the start of year 1 and a kind (UTC, local or unspecified).
///
/// The kind is a label: arithmetic keeps it, and comparisons and differences look at the ticks only, so a UTC and
/// a local value with equal ticks compare equal. Nothing here converts between zones; the wall clock (`Clock`)
/// knows the local offset.
///
/// Invalid components and results outside the range throw std::out_of_range: they are programmer errors. Use
/// `TryCreate` for components that come from outside.
class DateTime {
public:
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;      ///< Ticks of 9999-12-31 23:59:59.9999999.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;  ///< Ticks of 1970-01-01 00:00:00.

    static const DateTime MinValue;  ///< 0001-01-01 00:00:00, unspecified.
    static const DateTime MaxValue;  ///< 9999-12-31 23:59:59.9999999, unspecified.

    /// Construct MinValue.
    constexpr DateTime() = default;
    /// Construct midnight of a date; throws std::out_of_range for an invalid date.
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    /// Construct a date and time of day; throws std::out_of_range for invalid components.
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    /// Construct a date and time of day with milliseconds; throws std::out_of_range for invalid components.
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    /// Return the date-time for components, or none when any is out of range (month 13, 02/30, hour 24, ...).
    [[nodiscard]] static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0, int minute = 0,
                                                           int second = 0, int millisecond = 0,
                                                           DateTimeKind kind = DateTimeKind::Unspecified);
    /// Return the date-time `ticks` after 0001-01-01; throws std::out_of_range outside 0..kMaxTicks.
    [[nodiscard]] static DateTime FromTicks(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    /// Return the UTC date-time `seconds` after 1970-01-01 00:00:00; throws std::out_of_range outside the range.
    [[nodiscard]] static DateTime FromUnixTimeSeconds(std::int64_t seconds);
    /// Return whether a year (1 to 9999) has 29 February.
    [[nodiscard]] static bool IsLeapYear(int year);
    /// Return the number of days of a month; throws std::out_of_range for a year outside 1..9999 or a bad month.
    [[nodiscard]] static int DaysInMonth(int year, int month);

    /// Return the ticks since 0001-01-01 00:00:00.
    [[nodiscard]] constexpr std::int64_t Ticks() const { return ticks; }
    /// Return what the ticks are measured against.
    [[nodiscard]] constexpr DateTimeKind Kind() const { return kind; }
    /// Return the year, 1 to 9999.
    [[nodiscard]] int Year() const;
    /// Return the month, 1 to 12.
    [[nodiscard]] int Month() const;
    /// Return the day of the month, 1 to 31.
    [[nodiscard]] int Day() const;
    /// Return the hour, 0 to 23.
    [[nodiscard]] int Hour() const;
    /// Return the minute, 0 to 59.
    [[nodiscard]] int Minute() const;
    /// Return the second, 0 to 59.
    [[nodiscard]] int Second() const;
    /// Return the millisecond, 0 to 999.
    [[nodiscard]] int Millisecond() const;
    /// Return the day of the week.
    [[nodiscard]] Engine::DayOfWeek DayOfWeek() const;
    /// Return the day of the year, 1 to 366.
    [[nodiscard]] int DayOfYear() const;
    /// Return midnight of the same day, same kind.
    [[nodiscard]] DateTime Date() const;
    /// Return the time elapsed since midnight.
    [[nodiscard]] TimeSpan TimeOfDay() const;
    /// Return the whole seconds since 1970-01-01 00:00:00 (rounded down), taking the ticks as UTC whatever the kind.
    [[nodiscard]] std::int64_t ToUnixTimeSeconds() const;

    /// Return the date-time moved by a span, same kind; throws std::out_of_range when the result is out of range.
    [[nodiscard]] DateTime Add(TimeSpan span) const;
    /// Return the date-time moved by days (fractions allowed, rounded to the nearest tick); throws
    /// std::out_of_range when the result is out of range or the count is NaN. The other Add* behave alike.
    [[nodiscard]] DateTime AddDays(double days) const;
    /// Return the date-time moved by hours; see AddDays.
    [[nodiscard]] DateTime AddHours(double hours) const;
    /// Return the date-time moved by minutes; see AddDays.
    [[nodiscard]] DateTime AddMinutes(double minutes) const;
    /// Return the date-time moved by seconds; see AddDays.
    [[nodiscard]] DateTime AddSeconds(double seconds) const;
    /// Return the date-time moved by milliseconds; see AddDays.
    [[nodiscard]] DateTime AddMilliseconds(double milliseconds) const;
    /// Return the date-time moved by ticks; throws std::out_of_range when the result is out of range.
    [[nodiscard]] DateTime AddTicks(std::int64_t delta) const;

    /// Return the date-time moved forward by a span; see Add.
    friend DateTime operator+(DateTime time, TimeSpan span) { return time.Add(span); }
    /// Return the date-time moved back by a span; see Add.
    friend DateTime operator-(DateTime time, TimeSpan span) { return time.Add(-span); }
    /// Return the span between two date-times, ignoring their kinds.
    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.ticks - b.ticks); }
    /// Move forward in place; see Add.
    DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
    /// Move back in place; see Add.
    DateTime& operator-=(TimeSpan span) { return *this = Add(-span); }

    /// Return whether two date-times have the same ticks (the kinds are not compared).
    friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks == b.ticks; }
    /// Order two date-times by their ticks (the kinds are not compared).
    friend constexpr std::strong_ordering operator<=>(DateTime a, DateTime b) { return a.ticks <=> b.ticks; }

private:
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind) : ticks(ticks), kind(kind) {}

    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::MinValue{};
inline constexpr DateTime DateTime::MaxValue{DateTime::kMaxTicks, DateTimeKind::Unspecified};

}  // namespace Engine
