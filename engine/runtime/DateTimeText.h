#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/runtime/DateTime.h"
#include "engine/runtime/TimeSpan.h"

namespace Engine {

/// The fixed invariant text forms of date-times and time spans, and their strict parser.
///
/// The game stores local date-times in preferences in the general form, and exchanges the round-trip form with
/// servers. Parsing accepts only the forms written here (plus single-digit month, day and hour in the general
/// form, and a date alone); anything else, including impossible dates such as 02/30 or hour 24, gives none.
/// White space around the text is allowed.
struct DateTimeText {
    /// Return "MM/dd/yyyy HH:mm:ss" ("03/07/2026 14:05:09"); fractions of a second are dropped.
    [[nodiscard]] static std::string FormatGeneral(DateTime time);
    /// Return "yyyy-MM-ddTHH:mm:ss" ("2026-03-07T14:05:09"); fractions of a second are dropped.
    [[nodiscard]] static std::string FormatSortable(DateTime time);
    /// Return "yyyy-MM-ddTHH:mm:ss.fffffff", followed by "Z" for a UTC value (nothing for local or unspecified).
    [[nodiscard]] static std::string FormatRoundTrip(DateTime time);

    /// Parse one of the forms above, "M/d/yyyy" or "yyyy-MM-dd". A trailing "Z" on the ISO forms gives a UTC
    /// value; everything else is unspecified. Returns none for any other text.
    [[nodiscard]] static std::optional<DateTime> TryParse(std::string_view text);

    /// Return "[-][d.]hh:mm:ss[.fffffff]": days only when not zero, the fraction only when not zero.
    [[nodiscard]] static std::string FormatTimeSpan(TimeSpan span);
    /// Parse "[-]d", or "[-][d.]h:mm[:ss[.f]]" with one or two digits for hours, minutes and seconds and one to
    /// seven fraction digits; hours 0-23, minutes and seconds 0-59. Returns none for other text or an overflow.
    [[nodiscard]] static std::optional<TimeSpan> TryParseTimeSpan(std::string_view text);
};

}  // namespace Engine
