/*
 * Converts between calendar components and a single count of ticks since 0001-01-01, and does
 * arithmetic on that count. Components go through ComponentTicks, which validates them and returns
 * none on bad input; the constructors turn that into an exception, while TryCreate passes it on.
 * Going back, ToCivil splits the day number into year, month and day, whereas the time of day
 * needs only division and remainder. The Add methods end in AddTicks, where the range is checked.
 * The kind is carried along and never changes a result's ticks.
 */
#include "engine/runtime/DateTime.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

// Leap days make up the difference from 365 days a year: 97 in 400 years, 24 in a 100-year cycle
// without the extra one, and 1 in 4 years.
constexpr int kDaysPer400Years = 146'097;
constexpr int kDaysPer100Years = 36'524;
constexpr int kDaysPer4Years = 1'461;
constexpr int kDaysPerYear = 365;
constexpr std::int64_t kMinUnixSeconds = -DateTime::kUnixEpochTicks / TimeSpan::kTicksPerSecond;
constexpr std::int64_t kMaxUnixSeconds = (DateTime::kMaxTicks - DateTime::kUnixEpochTicks) / TimeSpan::kTicksPerSecond;

// Days before the first of each month, in a common and in a leap year.
constexpr std::array<int, 13> kDaysToMonth365 = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
// The thirteenth entry is the length of the year, so a month's length is the difference of two
// neighbours even for December: 366 - 335 = 31.
constexpr std::array<int, 13> kDaysToMonth366 = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

bool LeapYear(int year)
{
    // 2024 and 2000 are leap years; 1900 isn't, being divisible by 100 but not by 400.
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

const std::array<int, 13>& DaysToMonth(int year)
{
    return LeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
}

/// Return the ticks of valid components, or none.
std::optional<std::int64_t> ComponentTicks(int year, int month, int day, int hour, int minute, int second,
                                           int millisecond)
{
    // Year and month are checked first, because the month indexes the table below.
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    const std::array<int, 13>& daysToMonth = DaysToMonth(year);
    if (day < 1 || day > daysToMonth[month] - daysToMonth[month - 1]) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    if (millisecond < 0 || millisecond > 999) return std::nullopt;

    const std::int64_t y = year - 1;
    // Counts the days of the y completed years, leap days included, then those of this year. For
    // 1970-01-01, y is 1969: 718685 + 492 - 19 + 4 = 719162 days.
    const std::int64_t days = y * kDaysPerYear + y / 4 - y / 100 + y / 400 + daysToMonth[month - 1] + day - 1;
    return days * TimeSpan::kTicksPerDay + hour * TimeSpan::kTicksPerHour + minute * TimeSpan::kTicksPerMinute +
           second * TimeSpan::kTicksPerSecond + millisecond * TimeSpan::kTicksPerMillisecond;
}

std::string Describe(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    return std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day) + " " + std::to_string(hour) +
           ":" + std::to_string(minute) + ":" + std::to_string(second) + "." + std::to_string(millisecond);
}

// Runs in the constructors' initialiser lists, so a bad date throws before any object exists. The
// message repeats the values as they were passed in.
std::int64_t CheckedTicks(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    if (const auto ticks = ComponentTicks(year, month, day, hour, minute, second, millisecond)) return *ticks;
    throw std::out_of_range("DateTime: invalid date or time " +
                            Describe(year, month, day, hour, minute, second, millisecond));
}

/// Year, month and day of a tick count.
struct CivilDate {
    int year;
    int month;
    int day;
    int dayOfYear;  ///< 1 to 366
};

CivilDate ToCivil(std::int64_t ticks)
{
    // Split the day count into 400-, 100-, 4- and 1-year cycles; the last year of a cycle may be a leap year.
    int n = static_cast<int>(ticks / TimeSpan::kTicksPerDay);
    const int y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    // For 0400-12-31 the day number is 146096, which gives 4 here and is held at 3. That leaves
    // 36524, then y4 = 24 leaves 1460, and y1 is held at 3 too, leaving 365. The result is year
    // 300 + 96 + 3 + 1 = 400, day 366. Without the two limits it would land in the following year.
    int y100 = n / kDaysPer100Years;
    if (y100 == 4) y100 = 3;  // 31 December of a year divisible by 400
    n -= y100 * kDaysPer100Years;
    // Needs no limit: at most 36524 days are left here, which gives 24.
    const int y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    int y1 = n / kDaysPerYear;
    if (y1 == 4) y1 = 3;  // 31 December of a leap year
    n -= y1 * kDaysPerYear;

    CivilDate date{};
    date.year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    date.dayOfYear = n + 1;
    const std::array<int, 13>& daysToMonth = DaysToMonth(date.year);
    int month = 1;
    // Stops by December, since n is below the table's last entry. Day index 59 is 29 February in a
    // leap year (59 < 60) and 1 March in a common one.
    while (n >= daysToMonth[month]) {
        ++month;
    }
    date.month = month;
    date.day = n - daysToMonth[month - 1] + 1;
    return date;
}

void CheckRange(std::int64_t ticks, const char* what)
{
    if (ticks < 0 || ticks > DateTime::kMaxTicks) {
        throw std::out_of_range(std::string("DateTime: ") + what + " is outside 0001-01-01 to 9999-12-31");
    }
}

}  // namespace

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : ticks(CheckedTicks(year, month, day, 0, 0, 0, 0)), kind(kind)
{
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : ticks(CheckedTicks(year, month, day, hour, minute, second, 0)), kind(kind)
{
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : ticks(CheckedTicks(year, month, day, hour, minute, second, millisecond)), kind(kind)
{
}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind)
{
    const auto ticks = ComponentTicks(year, month, day, hour, minute, second, millisecond);
    if (!ticks) return std::nullopt;
    return DateTime(*ticks, kind);
}

DateTime DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind)
{
    CheckRange(ticks, "the tick count");
    return DateTime(ticks, kind);
}

DateTime DateTime::FromUnixTimeSeconds(std::int64_t seconds)
{
    // Checking before the multiplication keeps the product within 64 bits.
    if (seconds < kMinUnixSeconds || seconds > kMaxUnixSeconds) {
        throw std::out_of_range("DateTime: unix time " + std::to_string(seconds) + " is out of range");
    }
    return DateTime(kUnixEpochTicks + seconds * TimeSpan::kTicksPerSecond, DateTimeKind::Utc);
}

// Applies the rule to any number, without the 1 to 9999 check that DaysInMonth makes.
bool DateTime::IsLeapYear(int year)
{
    return LeapYear(year);
}

int DateTime::DaysInMonth(int year, int month)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12) {
        throw std::out_of_range("DateTime: no month " + std::to_string(month) + " in year " + std::to_string(year));
    }
    const std::array<int, 13>& daysToMonth = DaysToMonth(year);
    return daysToMonth[month] - daysToMonth[month - 1];
}

// The date parts aren't stored: Year, Month, Day and DayOfYear each repeat the whole split.
int DateTime::Year() const
{
    return ToCivil(ticks).year;
}

int DateTime::Month() const
{
    return ToCivil(ticks).month;
}

int DateTime::Day() const
{
    return ToCivil(ticks).day;
}

int DateTime::Hour() const
{
    // Whole hours since the start, less the full days: 25 hours gives 1.
    return static_cast<int>(ticks / TimeSpan::kTicksPerHour % 24);
}

int DateTime::Minute() const
{
    return static_cast<int>(ticks / TimeSpan::kTicksPerMinute % 60);
}

int DateTime::Second() const
{
    return static_cast<int>(ticks / TimeSpan::kTicksPerSecond % 60);
}

int DateTime::Millisecond() const
{
    return static_cast<int>(ticks / TimeSpan::kTicksPerMillisecond % 1000);
}

// Day 0 must give Monday, hence the + 1, with Sunday as 0 in the enum. For 1970-01-01, 719163 % 7
// is 4, a Thursday.
Engine::DayOfWeek DateTime::DayOfWeek() const
{
    // 0001-01-01 was a Monday.
    return static_cast<Engine::DayOfWeek>((ticks / TimeSpan::kTicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const
{
    return ToCivil(ticks).dayOfYear;
}

DateTime DateTime::Date() const
{
    return DateTime(ticks - ticks % TimeSpan::kTicksPerDay, kind);
}

TimeSpan DateTime::TimeOfDay() const
{
    return TimeSpan(ticks % TimeSpan::kTicksPerDay);
}

// Half a second before 1970 gives -1; subtracting the ticks first and then dividing would cut it
// to 0. The kind isn't consulted, so no time zone shift is made.
std::int64_t DateTime::ToUnixTimeSeconds() const
{
    // Whole seconds first: ticks are never negative, so this rounds down also before 1970.
    return ticks / TimeSpan::kTicksPerSecond - kUnixEpochTicks / TimeSpan::kTicksPerSecond;
}

DateTime DateTime::Add(TimeSpan span) const
{
    return AddTicks(span.Ticks());
}

// A day is a fixed span of ticks here, regardless of clock changes.
DateTime DateTime::AddDays(double days) const
{
    return Add(TimeSpan::FromDays(days));
}

DateTime DateTime::AddHours(double hours) const
{
    return Add(TimeSpan::FromHours(hours));
}

DateTime DateTime::AddMinutes(double minutes) const
{
    return Add(TimeSpan::FromMinutes(minutes));
}

DateTime DateTime::AddSeconds(double seconds) const
{
    return Add(TimeSpan::FromSeconds(seconds));
}

DateTime DateTime::AddMilliseconds(double milliseconds) const
{
    return Add(TimeSpan::FromMilliseconds(milliseconds));
}

DateTime DateTime::AddTicks(std::int64_t delta) const
{
    std::int64_t result = 0;
    // The builtin detects overflow without the undefined behaviour of a plain signed addition. As
    // ticks isn't negative, only a large positive delta can overflow.
    if (__builtin_add_overflow(ticks, delta, &result)) result = -1;  // reported as out of range just below
    CheckRange(result, "the result");
    return DateTime(result, kind);
}

}  // namespace Engine
