/*
 * Writes date-times and time spans as fixed text and reads them back, with no locale involved. The
 * formatters append zero-padded fields to one string. The parsers trim the text and walk it with a
 * cursor that moves only forward, so once the form of a date is known it is read again from the
 * start with a fresh cursor. Digit counts are checked while reading, the ranges of date parts by
 * DateTime::TryCreate, and the ranges of span parts here. Characters left over after the last
 * field fail the parse, and a failed parse is an empty optional rather than an exception.
 */
#include "engine/runtime/DateTimeText.h"

#include <cstdint>
#include <limits>

namespace Engine {

namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
constexpr int kFractionDigits = 7;  // one digit per tick

// The result is a view into the argument, so it is valid only as long as the caller's text. Blank
// text becomes an empty view, which the readers then refuse because it has no digit.
std::string_view Trim(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kWhiteSpace);
    return text.substr(first, last - first + 1);
}

// The width is a minimum: 7 at width 2 becomes "07", while a longer number is written whole. The
// value must not be negative, because the minus sign would land after the padding zeros.
void AppendPadded(std::string& out, std::int64_t value, int width)
{
    const std::string digits = std::to_string(value);
    if (digits.size() < static_cast<std::size_t>(width)) out.append(width - digits.size(), '0');
    out += digits;
}

void AppendTime(std::string& out, DateTime time)
{
    AppendPadded(out, time.Hour(), 2);
    out += ':';
    AppendPadded(out, time.Minute(), 2);
    out += ':';
    AppendPadded(out, time.Second(), 2);
}

void AppendIsoDate(std::string& out, DateTime time)
{
    AppendPadded(out, time.Year(), 4);
    out += '-';
    AppendPadded(out, time.Month(), 2);
    out += '-';
    AppendPadded(out, time.Day(), 2);
}

/// A cursor over text being parsed; every read checks the end first.
class Reader {
public:
    explicit Reader(std::string_view text) : text(text) {}

    [[nodiscard]] bool AtEnd() const { return position == text.size(); }

    /// Read a run of minDigits to maxDigits decimal digits (stopping at the first non-digit).
    bool ReadNumber(int minDigits, int maxDigits, std::int64_t& value)
    {
        // On failure the cursor and the value keep whatever was read so far, so callers must give
        // up or start over with a new reader. The digit cap also keeps the value from overflowing:
        // the callers ask for eight digits at most.
        int count = 0;
        value = 0;
        while (position < text.size() && count < maxDigits && text[position] >= '0' && text[position] <= '9') {
            value = value * 10 + (text[position] - '0');
            ++position;
            ++count;
        }
        // A digit right after the allowed run makes the field too long.
        if (position < text.size() && text[position] >= '0' && text[position] <= '9') return false;
        return count >= minDigits;
    }

    /// Read an int-sized field; see ReadNumber.
    bool ReadField(int minDigits, int maxDigits, int& value)
    {
        std::int64_t wide = 0;
        if (!ReadNumber(minDigits, maxDigits, wide)) return false;
        // The narrowing loses nothing, since fields are read with at most four digits.
        value = static_cast<int>(wide);
        return true;
    }

    /// Consume `c` when it comes next.
    bool Accept(char c)
    {
        if (position >= text.size() || text[position] != c) return false;
        ++position;
        return true;
    }

    /// Return whether `c` comes next, without consuming it.
    [[nodiscard]] bool Peek(char c) const { return position < text.size() && text[position] == c; }

    /// Read "." and one to seven digits as ticks.
    bool ReadFraction(std::int64_t& ticks)
    {
        // The caller has already consumed the point, so the cursor stands on the first digit.
        const std::size_t start = position;
        std::int64_t digits = 0;
        if (!ReadNumber(1, kFractionDigits, digits)) return false;
        // Scale to seven places: "5" means half a second, so it gains six zeros and becomes
        // 5,000,000 ticks, while "0000001" stays one tick.
        for (std::size_t count = position - start; count < kFractionDigits; ++count) {
            digits *= 10;
        }
        ticks = digits;
        return true;
    }

private:
    // Not owned: the text must outlive the reader.
    std::string_view text;
    // Index of the next unread character, at most text.size().
    std::size_t position = 0;
};

/// "yyyy-MM-dd[THH:mm:ss[.fffffff]][Z]", with the year already read.
std::optional<DateTime> ParseIso(Reader& reader, int year)
{
    // The caller has consumed the hyphen after the year as well, so reading starts at the month.
    int month = 0;
    int day = 0;
    // The operands run left to right and stop at the first mismatch, so their order is the grammar
    // itself.
    if (!reader.ReadField(2, 2, month) || !reader.Accept('-') || !reader.ReadField(2, 2, day)) return std::nullopt;
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::int64_t fraction = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
    if (reader.Accept('T')) {
        if (!reader.ReadField(2, 2, hour) || !reader.Accept(':') || !reader.ReadField(2, 2, minute) ||
            !reader.Accept(':') || !reader.ReadField(2, 2, second)) {
            return std::nullopt;
        }
        // A point must be followed by a digit; without a point the fraction stays zero.
        if (reader.Accept('.') && !reader.ReadFraction(fraction)) return std::nullopt;
        // The zone marker is looked for only after a time, so "2026-03-07Z" fails the end check
        // below.
        if (reader.Accept('Z')) kind = DateTimeKind::Utc;
    }
    if (!reader.AtEnd()) return std::nullopt;
    // Milliseconds are passed as 0 because the fraction is held in finer units and is added once
    // the whole second is known to be valid.
    const std::optional<DateTime> time = DateTime::TryCreate(year, month, day, hour, minute, second, 0, kind);
    if (!time) return std::nullopt;
    return time->AddTicks(fraction);  // below one second: stays within the same valid second
}

/// "M/d/yyyy[ H:mm:ss]", with the month already read.
std::optional<DateTime> ParseGeneral(Reader& reader, int month)
{
    int day = 0;
    int year = 0;
    if (!reader.Accept('/') || !reader.ReadField(1, 2, day) || !reader.Accept('/') || !reader.ReadField(4, 4, year)) {
        return std::nullopt;
    }
    int hour = 0;
    int minute = 0;
    int second = 0;
    // Trimmed text cannot end in a space, so a space here must introduce a complete time. Only the
    // hour may have a single digit.
    if (reader.Accept(' ')) {
        if (!reader.ReadField(1, 2, hour) || !reader.Accept(':') || !reader.ReadField(2, 2, minute) ||
            !reader.Accept(':') || !reader.ReadField(2, 2, second)) {
            return std::nullopt;
        }
    }
    if (!reader.AtEnd()) return std::nullopt;
    return DateTime::TryCreate(year, month, day, hour, minute, second);
}

}  // namespace

std::string DateTimeText::FormatGeneral(DateTime time)
{
    std::string out;
    // Ten characters of date, one separator and eight of time.
    out.reserve(19);
    AppendPadded(out, time.Month(), 2);
    out += '/';
    AppendPadded(out, time.Day(), 2);
    out += '/';
    AppendPadded(out, time.Year(), 4);
    out += ' ';
    AppendTime(out, time);
    return out;
}

std::string DateTimeText::FormatSortable(DateTime time)
{
    std::string out;
    out.reserve(19);
    AppendIsoDate(out, time);
    out += 'T';
    AppendTime(out, time);
    return out;
}

std::string DateTimeText::FormatRoundTrip(DateTime time)
{
    std::string out = FormatSortable(time);
    out += '.';
    // The remainder is the part of the second that the sortable form dropped; 1,234 ticks become
    // "0001234".
    AppendPadded(out, time.Ticks() % TimeSpan::kTicksPerSecond, kFractionDigits);
    // Local and unspecified values look the same in the text, so both come back as unspecified
    // when parsed.
    if (time.Kind() == DateTimeKind::Utc) out += 'Z';
    return out;
}

std::optional<DateTime> DateTimeText::TryParse(std::string_view text)
{
    Reader reader(Trim(text));
    std::int64_t first = 0;
    // The first number tells the form: four digits and "-" start an ISO date, one or two digits a general one.
    if (!reader.ReadNumber(1, 4, first)) return std::nullopt;
    if (reader.Peek('-')) {
        // The first reader was only a probe that accepts one to four digits. An ISO year needs
        // exactly four, so reading again from the start refuses "26-03-07".
        Reader iso(Trim(text));
        int year = 0;
        if (!iso.ReadField(4, 4, year) || !iso.Accept('-')) return std::nullopt;
        return ParseIso(iso, year);
    }
    Reader general(Trim(text));
    int month = 0;
    // Text such as "2026/03/07" passes the probe but stops here, as a month has two digits at
    // most.
    if (!general.ReadField(1, 2, month)) return std::nullopt;
    return ParseGeneral(general, month);
}

std::string DateTimeText::FormatTimeSpan(TimeSpan span)
{
    const std::int64_t ticks = span.Ticks();
    // The magnitude of MinValue does not fit int64: work on the unsigned magnitude.
    const std::uint64_t magnitude =
        ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    const auto perDay = static_cast<std::uint64_t>(TimeSpan::kTicksPerDay);
    const auto perHour = static_cast<std::uint64_t>(TimeSpan::kTicksPerHour);
    const auto perMinute = static_cast<std::uint64_t>(TimeSpan::kTicksPerMinute);
    const auto perSecond = static_cast<std::uint64_t>(TimeSpan::kTicksPerSecond);

    std::string out = ticks < 0 ? "-" : "";
    const std::uint64_t days = magnitude / perDay;
    if (days != 0) out += std::to_string(days) + ".";
    // The operators group from the left: first the ticks within the day, then the whole hours in
    // them. For -54,000,000,000 ticks this gives 1 hour and then 30 minutes, so the text is
    // "-01:30:00".
    AppendPadded(out, static_cast<std::int64_t>(magnitude % perDay / perHour), 2);
    out += ':';
    AppendPadded(out, static_cast<std::int64_t>(magnitude % perHour / perMinute), 2);
    out += ':';
    AppendPadded(out, static_cast<std::int64_t>(magnitude % perMinute / perSecond), 2);
    const std::uint64_t fraction = magnitude % perSecond;
    if (fraction != 0) {
        out += '.';
        AppendPadded(out, static_cast<std::int64_t>(fraction), kFractionDigits);
    }
    return out;
}

std::optional<TimeSpan> DateTimeText::TryParseTimeSpan(std::string_view text)
{
    constexpr int kMaxDayDigits = 8;  // MaxValue has 10675199 days
    Reader reader(Trim(text));
    // One sign covers the whole span, days and time alike. A plus sign is not accepted.
    const bool negative = reader.Accept('-');

    std::int64_t first = 0;
    // What follows decides the meaning of this number: "5" is five days, "5.12:00" is five days
    // and twelve hours, and "5:30" is five and a half hours.
    if (!reader.ReadNumber(1, kMaxDayDigits, first)) return std::nullopt;
    std::int64_t days = 0;
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
    std::int64_t seconds = 0;
    std::int64_t fraction = 0;
    if (reader.AtEnd()) {
        days = first;
    } else {
        if (reader.Accept('.')) {
            days = first;
            if (!reader.ReadNumber(1, 2, hours)) return std::nullopt;
        } else {
            if (first > 99) return std::nullopt;  // more than two hour digits
            hours = first;
        }
        // Minutes are required once there are hours; seconds are optional, and a fraction is
        // looked for only after seconds.
        if (!reader.Accept(':') || !reader.ReadNumber(1, 2, minutes)) return std::nullopt;
        if (reader.Accept(':')) {
            if (!reader.ReadNumber(1, 2, seconds)) return std::nullopt;
            if (reader.Accept('.') && !reader.ReadFraction(fraction)) return std::nullopt;
        }
        if (!reader.AtEnd()) return std::nullopt;
    }
    // Two digits can hold up to 99, so the ranges are checked here. "24:00:00" is refused, not
    // carried over into a day.
    if (hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    // This must come before the multiplication: eight digits allow 99,999,999 days, whose ticks
    // would wrap around even in unsigned 64 bits.
    if (days > TimeSpan::MaxValue.Days()) return std::nullopt;

    // Within MaxValue's days, the total fits in unsigned 64 bits before the exact range check.
    const std::uint64_t magnitude = static_cast<std::uint64_t>(days) * TimeSpan::kTicksPerDay +
                                    static_cast<std::uint64_t>(hours) * TimeSpan::kTicksPerHour +
                                    static_cast<std::uint64_t>(minutes) * TimeSpan::kTicksPerMinute +
                                    static_cast<std::uint64_t>(seconds) * TimeSpan::kTicksPerSecond +
                                    static_cast<std::uint64_t>(fraction);
    const auto maxPositive = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // A negative span reaches one tick further, 2^63 against 2^63 - 1, so the lowest value can be
    // read back from its own text.
    if (magnitude > maxPositive + (negative ? 1 : 0)) return std::nullopt;
    // The unsigned subtraction wraps to the right bit pattern even for 2^63, whose positive
    // counterpart does not exist in int64.
    if (negative) return TimeSpan(static_cast<std::int64_t>(0 - magnitude));
    return TimeSpan(static_cast<std::int64_t>(magnitude));
}

}  // namespace Engine
