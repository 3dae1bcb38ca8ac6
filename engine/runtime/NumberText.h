#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

namespace internal {
/// An integer type that NumberText formats as a number: not bool and not a character type.
template <typename T>
concept FormattableInteger =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
    !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>;
}  // namespace internal

/// Number text in the invariant culture, as the game's original runtime wrote and read it.
///
/// Formatting: "." is the decimal point, "," the thousands separator (only where a format asks for grouping),
/// "-" the minus sign; "NaN", "Infinity" and "-Infinity" stand for the special values whatever the format.
/// Decimal digits are rounded half-to-even on the exact binary value (0.125 in "F2" gives "0.12"), and a result
/// whose digits are all zero carries no minus sign.
///
/// Supported format strings (letter case picks the case of "E" and of hex digits):
/// - "" or "G": the default text: 15 significant digits for double, 7 for float; "G<n>" n significant digits.
///   Trailing zeros are dropped; "E" notation, with a sign and at least two exponent digits, when the decimal
///   exponent is >= the digit count or below -4 (0.0001 stays fixed, 0.00001 gives "1E-05").
/// - "R": the shortest text that parses back to the same value (see FormatRoundTrip).
/// - "F<n>": fixed, n decimals (default 2). "N<n>": the same with thousands grouping.
/// - "E<n>": scientific, n decimals (default 6), exponent with sign and at least three digits ("1.500000E+003").
/// - "P<n>": value * 100, grouped, n decimals (default 2), then " %".
/// - Simple custom patterns of "0", "#", "," and one ".": "0", "0.00", "0.##", "#,##0", "#,##0.0#". A "0" is a
///   digit always shown, a "#" a digit shown when significant, a "," between integer digits turns on grouping.
/// Any other format (sections, literals, scaling commas, unknown letters, precision above 99) gives the default
/// "G" text: formatting never throws.
///
/// Parsing accepts leading and trailing white space (tab, line feeds, space), one leading "+" or "-", and no
/// thousands separators. Floating-point text may have a decimal point and an exponent ("1.5e-3"), or be "NaN",
/// "Infinity" or "-Infinity" (any letter case). A value outside the type's range gives none; a floating-point
/// value too small for the type reads as zero.
struct NumberText {
    /// Return the default text of a double: 15 significant digits ("0.3" for 0.1 + 0.2, "1E+15").
    [[nodiscard]] static std::string Format(double value);
    /// Return the default text of a float: 7 significant digits ("0.1", "1.677722E+07").
    [[nodiscard]] static std::string Format(float value);
    /// Return the shortest text that parses back to the same double ("0.30000000000000004"); "E" notation when
    /// the decimal exponent is >= 15 or below -4.
    [[nodiscard]] static std::string FormatRoundTrip(double value);
    /// Return the shortest text that parses back to the same float, laid out as the double overload.
    [[nodiscard]] static std::string FormatRoundTrip(float value);

    /// Return a double in a standard or simple custom format (see the type comment); unknown formats give "G".
    [[nodiscard]] static std::string Format(double value, std::string_view format);
    /// Return a float in a format: as the double overload, but "G" means 7 digits and "R" the float round trip.
    [[nodiscard]] static std::string Format(float value, std::string_view format);

    /// Return an integer in a format, exactly: "D<n>" (at least n digits), "N<n>" (grouped, n decimals, default
    /// 2), "F<n>" (n decimals, default 2), "P<n>", "X<n>"/"x<n>" (hex of the two's complement, at least n digits),
    /// the simple custom patterns, and "" or "G" (plain decimal). "E<n>" and "G<n>" go through the double overload
    /// when the value is exact as a double (up to 2^53); anything else gives the plain decimal text.
    [[nodiscard]] static std::string Format(std::int64_t value, std::string_view format);

    /// Return any other integer type in a format, as the int64 overload; "X" of a negative value shows the two's
    /// complement in the type's own width (-1 as int gives "FFFFFFFF").
    template <internal::FormattableInteger T>
    requires(!std::same_as<T, std::int64_t>) [[nodiscard]] static std::string Format(T value, std::string_view format)
    {
        const auto bits = static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<T>>(value));
        if constexpr (std::is_signed_v<T>) {
            const bool negative = value < 0;
            return FormatInteger(negative, negative ? 0 - static_cast<std::uint64_t>(value) : bits, bits, format);
        } else {
            return FormatInteger(false, bits, bits, format);
        }
    }

    /// Return the plain decimal text of an integer ("-42").
    template <internal::FormattableInteger T>
    [[nodiscard]] static std::string Format(T value)
    {
        return std::to_string(value);
    }

    /// Parse a double; none for malformed text or a magnitude beyond the double range.
    [[nodiscard]] static std::optional<double> TryParseDouble(std::string_view text);
    /// Parse a float; none for malformed text or a magnitude beyond the float range (never infinity from digits).
    [[nodiscard]] static std::optional<float> TryParseFloat(std::string_view text);
    /// Parse a 32-bit signed integer (digits only, no decimal point or exponent); none when out of range.
    [[nodiscard]] static std::optional<std::int32_t> TryParseInt32(std::string_view text);
    /// Parse a 64-bit signed integer; none when out of range.
    [[nodiscard]] static std::optional<std::int64_t> TryParseInt64(std::string_view text);
    /// Parse a 64-bit unsigned integer; "-0" reads as 0, any other negative value gives none.
    [[nodiscard]] static std::optional<std::uint64_t> TryParseUInt64(std::string_view text);

private:
    /// Format an integer given as sign and magnitude; `hexBits` is its two's complement in its own width.
    static std::string FormatInteger(bool negative, std::uint64_t magnitude, std::uint64_t hexBits,
                                     std::string_view format);
};

}  // namespace Engine
