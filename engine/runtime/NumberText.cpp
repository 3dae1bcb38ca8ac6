/*
 * Writes numbers as locale-free text, from a standard format letter or a simple digit pattern, and
 * parses such text strictly. Floating-point values get their decimal digits from std::to_chars,
 * already rounded; the code after that only rearranges characters, so nothing is rounded twice.
 * Integers are laid out from their own exact digits and pass through double only for
 * significant-digit formats, and then only up to 2^53. A format that cannot be understood falls
 * back to a general form instead of failing, whereas text that cannot be understood, or whose
 * value is too large, gives none.
 */
#include "engine/runtime/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace Engine {

namespace {

// Few enough digits to hide binary noise: 0.1 + 0.2 prints as "0.3".
constexpr int kDoubleDigits = 15;
constexpr int kFloatDigits = 7;
constexpr int kRoundTripScientificFrom = 15;  // round-trip text switches to "E" at the same exponent as double
constexpr int kLowestFixedExponent = -4;      // 0.0001 stays fixed, 0.00001 becomes "1E-05"
// The largest two-digit precision. It also limits the decimals of a pattern and sizes the
// conversion buffers, so raising it affects all three.
constexpr int kMaxPrecision = 99;
constexpr int kDefaultDecimals = 2;  // "F", "N" and "P" without a precision
constexpr int kDefaultExponentialDecimals = 6;
// Up to 2^53 every integer has an exact double; 2^53 + 1 is the first that does not.
constexpr std::uint64_t kLargestExactInteger = std::uint64_t{1} << 53;
constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

/// Significant digits of a magnitude: value = d1.d2d3... x 10^exponent.
struct Decimal {
    std::string digits;  ///< No leading or trailing zeros; empty for zero.
    // Power of ten of the first digit: 1234.5 is "12345" with exponent 3, and 0.05 is "5" with
    // exponent -2.
    int exponent = 0;
};

/// A standard format: a letter and an optional precision of one or two digits.
struct StandardFormat {
    char letter = 'G';
    int precision = -1;  ///< -1 when the format has none
};

/// A simple custom pattern ("#,##0.0#").
struct Pattern {
    // With zero here a zero integer part disappears: "#.0" shows 0.5 as ".5".
    int minIntegerDigits = 0;
    bool grouping = false;
    // Trailing zeros are trimmed from maxDecimals down to this count.
    int minDecimals = 0;
    int maxDecimals = 0;
};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Does not depend on the C locale, and characters outside a-z, including negative char values,
// pass through unchanged.
char AsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    }
    return true;
}

std::string_view Trim(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kWhiteSpace);
    return text.substr(first, last - first + 1);
}

// Callers test this before any digit work, because std::to_chars writes these values without the
// exponent that the layout code looks for.
std::optional<std::string> SpecialText(double value)
{
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return std::nullopt;
}

/// Read "d.ddde+XX" as written by std::to_chars in scientific form.
Decimal FromScientific(std::string_view text)
{
    Decimal result;
    const std::size_t e = text.find('e');
    // The point can be dropped because the exponent alone tells where it belongs: "1.2500e+03"
    // ends up as "125" with exponent 3.
    for (const char c : text.substr(0, e)) {
        if (c != '.') result.digits += c;
    }
    std::string_view exponent = text.substr(e + 1);
    // std::from_chars does not accept a leading plus sign.
    if (!exponent.empty() && exponent.front() == '+') exponent.remove_prefix(1);
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), result.exponent);

    const std::size_t last = result.digits.find_last_not_of('0');
    // Nothing but zeros: the empty digit string is the mark that LayoutGeneral reads as zero.
    if (last == std::string::npos) return Decimal{};
    result.digits.resize(last + 1);
    return result;
}

/// Return `count` significant digits of a finite magnitude, rounded half-to-even on its exact value.
Decimal SignificantDigits(double magnitude, int count)
{
    std::array<char, kMaxPrecision + 32> buffer{};
    // One digit stands before the point, so `count` digits need count - 1 decimals, and count must
    // be at least 1. A carry is already in the exponent: 9.996 to three digits arrives as
    // "1.00e+01".
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::scientific, count - 1);
    return FromScientific({buffer.data(), result.ptr});
}

// A template so that a float is measured against other floats: 0.1f needs the single digit "1",
// but widened to double it would need "0.10000000149011612".
template <typename T>
Decimal ShortestDigits(T magnitude)
{
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, std::chars_format::scientific);
    return FromScientific({buffer.data(), result.ptr});
}

// The sign is written even when positive, and the digit count is a minimum: 5 padded to two digits
// is "E+05", while 100 stays "E+100".
void AppendExponent(std::string& out, char letter, int exponent, std::size_t minDigits)
{
    out += letter;
    out += exponent < 0 ? '-' : '+';
    const std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (digits.size() < minDigits) out.append(minDigits - digits.size(), '0');
    out += digits;
}

/// Lay out significant digits the way the general format does: fixed, or "E" notation when the exponent is
/// >= `scientificFrom` or below -4.
std::string LayoutGeneral(bool negative, const Decimal& decimal, int scientificFrom, char letter)
{
    if (decimal.digits.empty()) return "0";  // also drops the sign of negative zero
    const std::string& digits = decimal.digits;
    const int exponent = decimal.exponent;
    std::string out = negative ? "-" : "";
    // The lower limit is inclusive: digits "12" give "0.00012" at exponent -4 and "1.2E-05" at
    // exponent -5.
    if (exponent >= scientificFrom || exponent < kLowestFixedExponent) {
        out += digits.front();
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        AppendExponent(out, letter, exponent, 2);
    } else if (exponent >= 0) {
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        // Digits that end before the units place are filled up with zeros: "12" with exponent 3 is
        // "1200". Longer ones take the point inside: "12345" with exponent 3 is "1234.5".
        if (digits.size() <= integerDigits) {
            out += digits;
            out.append(integerDigits - digits.size(), '0');
        } else {
            out.append(digits, 0, integerDigits);
            out += '.';
            out.append(digits, integerDigits);
        }
    } else {
        out += "0.";
        // Exponent -3 puts two zeros after the point, so "5" becomes "0.005".
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    }
    return out;
}

std::string FormatGeneral(double value, int digits, char letter)
{
    if (auto special = SpecialText(value)) return *special;
    // Negative zero compares equal to zero, so it loses its sign here.
    if (value == 0) return "0";
    // The digit count is also the exponent from which "E" notation starts, so no zeros stand in
    // for digits that were rounded away: 123456 to three digits is "1.23E+05", not "123000".
    return LayoutGeneral(std::signbit(value), SignificantDigits(std::fabs(value), digits), digits, letter);
}

template <typename T>
std::string FormatShortest(T value)
{
    if (auto special = SpecialText(static_cast<double>(value))) return *special;
    if (value == 0) return "0";
    // Shortest text has no digit count to derive the switch from, so the limit is fixed, for float
    // as well: 1e14 is written out and 1e15 becomes "1E+15".
    return LayoutGeneral(std::signbit(value), ShortestDigits(std::fabs(value)), kRoundTripScientificFrom, 'E');
}

/// Return a finite magnitude with exactly `decimals` decimals ("1234.50").
std::string FixedDigits(double magnitude, int decimals)
{
    // 309 integer digits at most, the point, up to 101 decimals (percent adds two).
    std::array<char, 320 + kMaxPrecision + 16> buffer{};
    // Rounding looks at the exact binary value, not at its usual decimal spelling: 2.675 with two
    // decimals gives "2.67", because the stored double lies slightly below.
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, std::chars_format::fixed, decimals);
    return {buffer.data(), result.ptr};
}

/// Insert "," every three digits from the right of an integer digit run.
std::string Group(std::string_view digits)
{
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where a multiple of three digits remains: in "1234567" before the 2 (six
        // left) and before the 5 (three left). The input must be digits alone, since a sign or a
        // point would be counted too.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

/// Prefix "-" unless every digit of the text is zero: a value that rounds to zero has no sign.
std::string Signed(bool negative, std::string body)
{
    // With two decimals -0.004 has the body "0.00" and stays unsigned, while -0.006 becomes
    // "-0.01".
    if (negative && body.find_first_of("123456789") != std::string::npos) body.insert(0, 1, '-');
    return body;
}

// None means the format is not a letter followed by at most two digits, and callers then try it as
// a pattern. The letter itself is not checked: "Q5" is accepted here and ends in the callers'
// default case.
std::optional<StandardFormat> ParseStandard(std::string_view format)
{
    if (format.empty()) return StandardFormat{};
    const char letter = format.front();
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) return std::nullopt;
    const std::string_view precision = format.substr(1);
    if (precision.size() > 2) return std::nullopt;
    StandardFormat result{letter, -1};
    if (precision.empty()) return result;
    for (const char c : precision) {
        if (!IsDigit(c)) return std::nullopt;
    }
    result.precision = 0;
    for (const char c : precision) {
        result.precision = result.precision * 10 + (c - '0');
    }
    return result;
}

// None means the format lies outside this small grammar of "0", "#", "," and one "."; literal text
// is refused too. For "#,##0.0#" the result is one mandatory integer digit, grouping, and one to
// two decimals.
std::optional<Pattern> ParsePattern(std::string_view format)
{
    const std::size_t point = format.find('.');
    const std::string_view integerPart = format.substr(0, point);
    const std::string_view fractionPart = point == std::string_view::npos ? "" : format.substr(point + 1);

    Pattern pattern;
    int placeholders = 0;
    bool mandatory = false;  // every placeholder from the first "0" on is shown
    for (std::size_t i = 0; i < integerPart.size(); ++i) {
        const char c = integerPart[i];
        if (c == '0' || c == '#') {
            mandatory = mandatory || c == '0';
            // Once a "0" has been seen, a later "#" counts as mandatory as well, so "0#" asks for
            // two digits.
            if (mandatory) ++pattern.minIntegerDigits;
            ++placeholders;
        } else if (c == ',') {
            // A leading, doubled or trailing comma means scaling by 1000 in the full grammar: not supported.
            if (i == 0 || i + 1 == integerPart.size() || integerPart[i - 1] == ',') return std::nullopt;
            pattern.grouping = true;
        } else {
            return std::nullopt;
        }
    }
    for (std::size_t i = 0; i < fractionPart.size(); ++i) {
        if (fractionPart[i] == '0') {
            // The last "0" sets the minimum, so ".#0" always shows two decimals.
            pattern.minDecimals = static_cast<int>(i) + 1;
        } else if (fractionPart[i] != '#') {
            return std::nullopt;
        }
    }
    pattern.maxDecimals = static_cast<int>(fractionPart.size());
    // A lone "." has no place for any digit.
    if (placeholders == 0 && pattern.maxDecimals == 0) return std::nullopt;
    if (pattern.maxDecimals > kMaxPrecision) return std::nullopt;
    return pattern;
}

/// Apply a pattern to a magnitude already written with exactly `pattern.maxDecimals` decimals.
std::string FormatPattern(bool negative, const std::string& fixed, const Pattern& pattern)
{
    const std::size_t point = fixed.find('.');
    std::string integerDigits = fixed.substr(0, point);
    std::string decimals = point == std::string::npos ? "" : fixed.substr(point + 1);

    // Only zeros beyond the mandatory decimals go: "1.50" under "0.0#" becomes "1.5", and "1.00"
    // becomes "1.0".
    while (decimals.size() > static_cast<std::size_t>(pattern.minDecimals) && decimals.back() == '0') {
        decimals.pop_back();
    }
    const std::size_t first = integerDigits.find_first_not_of('0');
    // A zero integer part is removed entirely and comes back only through the mandatory digits, so
    // zero under "#.##" gives empty text.
    integerDigits.erase(0, first == std::string::npos ? integerDigits.size() : first);
    const auto minDigits = static_cast<std::size_t>(pattern.minIntegerDigits);
    if (integerDigits.size() < minDigits) integerDigits.insert(0, minDigits - integerDigits.size(), '0');

    // Grouping follows the padding so that added zeros are grouped as well: 12 under "0,000" is
    // "0,012".
    std::string body = pattern.grouping ? Group(integerDigits) : integerDigits;
    if (!decimals.empty()) body += "." + decimals;
    return Signed(negative, std::move(body));
}

std::string FormatFixed(double value, int decimals, bool grouping)
{
    std::string fixed = FixedDigits(std::fabs(value), decimals);
    if (grouping) {
        // Without decimals there is no point, and the whole text is then taken as the integer
        // part. Decimals are kept out of the grouping.
        const std::size_t point = fixed.find('.');
        fixed =
            Group(std::string_view(fixed).substr(0, point)) + (point == std::string::npos ? "" : fixed.substr(point));
    }
    return Signed(std::signbit(value), std::move(fixed));
}

/// Format a magnitude, written with two more decimals than the percentage shows, as a percentage.
std::string FormatPercent(bool negative, const std::string& fixed)
{
    // Moving the point of the exact digits multiplies by 100 exactly; a floating-point product would round.
    const std::size_t point = fixed.find('.');
    // The input needs at least two decimals, which the callers ensure by adding two. "0.1234"
    // splits into "012" and "34" and ends as "12.34 %".
    std::string integerDigits = fixed.substr(0, point) + fixed.substr(point + 1, 2);
    const std::string rest = fixed.substr(point + 3);
    const std::size_t first = integerDigits.find_first_not_of('0');
    // One zero is kept when all digits are zero, so "0.0012" gives "0.12 %" and not ".12 %".
    integerDigits.erase(0, first == std::string::npos ? integerDigits.size() - 1 : first);
    std::string body = Group(integerDigits);
    if (!rest.empty()) body += "." + rest;
    return Signed(negative, std::move(body)) + " %";
}

std::string FormatExponential(double value, int decimals, char letter)
{
    std::array<char, kMaxPrecision + 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                      std::chars_format::scientific, decimals);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t e = text.find('e');
    std::string_view exponentText = text.substr(e + 1);
    if (exponentText.front() == '+') exponentText.remove_prefix(1);
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

    // Only the mantissa is passed on, so that exponent digits cannot count as evidence of a
    // nonzero value.
    std::string out = Signed(std::signbit(value), std::string(text.substr(0, e)));
    // std::to_chars writes at least two exponent digits and this form at least three: 1234.5 with
    // two decimals turns from "1.23e+03" into "1.23E+003".
    AppendExponent(out, letter, exponent, 3);
    return out;
}

/// Format a floating-point value; `single` picks the float defaults for "G" and "R".
std::string FormatFloating(double value, std::string_view format, bool single)
{
    const int defaultDigits = single ? kFloatDigits : kDoubleDigits;
    // NaN and the infinities ignore the format altogether.
    if (auto special = SpecialText(value)) return *special;
    // The two grammars cannot clash: a standard format starts with a letter or is empty, and a
    // pattern contains no letters.
    const std::optional<StandardFormat> standard = ParseStandard(format);
    if (!standard) {
        if (const std::optional<Pattern> pattern = ParsePattern(format)) {
            return FormatPattern(std::signbit(value), FixedDigits(std::fabs(value), pattern->maxDecimals), *pattern);
        }
        return FormatGeneral(value, defaultDigits, 'E');
    }
    const int precision = standard->precision;
    const bool lower = standard->letter >= 'a';
    switch (AsciiUpper(standard->letter)) {
        case 'G':
            // "G0" means the default digit count, the same as "G" alone, so at least one digit is
            // requested.
            return FormatGeneral(value, precision <= 0 ? defaultDigits : precision, lower ? 'e' : 'E');
        case 'R':
            // Narrowing back to float loses nothing, because with `single` set the value was
            // widened from one; the shortest digits are then sought among floats.
            return single ? FormatShortest(static_cast<float>(value)) : FormatShortest(value);
        case 'F':
            return FormatFixed(value, precision < 0 ? kDefaultDecimals : precision, false);
        case 'N':
            return FormatFixed(value, precision < 0 ? kDefaultDecimals : precision, true);
        case 'P': {
            const int decimals = precision < 0 ? kDefaultDecimals : precision;
            // Asking for two extra decimals makes the rounding fall on the last digit shown once
            // FormatPercent has moved the point.
            return FormatPercent(std::signbit(value), FixedDigits(std::fabs(value), decimals + 2));
        }
        case 'E':
            return FormatExponential(value, precision < 0 ? kDefaultExponentialDecimals : precision, lower ? 'e' : 'E');
        default:
            return FormatGeneral(value, defaultDigits, 'E');
    }
}

std::string Hex(std::uint64_t bits, bool lower)
{
    const char* symbols = lower ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string out;
    // The body runs at least once, so zero gives "0". Digits come out lowest first and are
    // therefore inserted at the front.
    do {
        out.insert(out.begin(), symbols[bits & 0xF]);
        bits >>= 4;
    } while (bits != 0);
    return out;
}

void PadLeft(std::string& text, int width)
{
    if (width <= 0) return;  // no precision given
    if (text.size() < static_cast<std::size_t>(width)) {
        text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    }
}

/// Return whether validated floating-point text has its first significant digit below the units place.
bool IsBelowOne(std::string_view body)
{
    const std::size_t e = body.find_first_of("eE");
    const std::string_view mantissa = body.substr(0, e);
    // Without a point the units digit is the last one, so the end of the mantissa takes its place.
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) return true;
    // Power of ten of the first nonzero digit: in "123.4" it is at index 0 with the point at 3,
    // giving 2; in "0.05" it is at index 3 with the point at 1, giving -2.
    long exponent = first < point ? static_cast<long>(point - first) - 1 : -static_cast<long>(first - point);
    if (e != std::string_view::npos) {
        std::string_view digits = body.substr(e + 1);
        bool negative = false;
        // Validation has already ensured that something follows the "e", so front() has a
        // character to read.
        if (digits.front() == '+' || digits.front() == '-') {
            negative = digits.front() == '-';
            digits.remove_prefix(1);
        }
        long written = 0;
        for (const char c : digits) {
            written = std::min(written * 10 + (c - '0'), 1'000'000L);  // far past any range, and no overflow
        }
        exponent += negative ? -written : written;
    }
    // The caller asks only about values out of range, which are either huge or tiny, so a
    // comparison with one tells them apart: "1e400" has exponent 400, "0.05e-400" has -402.
    return exponent < 0;
}

template <typename T>
std::optional<T> ParseFloating(std::string_view text)
{
    std::string_view body = Trim(text);
    bool negative = false;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        // The sign is handled here because std::from_chars takes no plus. A second sign then fails
        // the digit check below.
        body.remove_prefix(1);
    }
    // Any letter case is accepted, after an optional sign. A sign before "NaN" is accepted too but
    // has no effect.
    if (EqualsIgnoreCase(body, "Infinity")) {
        return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    }
    if (EqualsIgnoreCase(body, "NaN")) return std::numeric_limits<T>::quiet_NaN();

    // Check the invariant grammar first: std::from_chars would also take "inf", hex and a partial match.
    std::size_t i = 0;
    const auto skipDigits = [&body, &i] {
        const std::size_t start = i;
        while (i < body.size() && IsDigit(body[i])) {
            ++i;
        }
        return i - start;
    };
    std::size_t mantissaDigits = skipDigits();
    if (i < body.size() && body[i] == '.') {
        ++i;
        mantissaDigits += skipDigits();
    }
    // Digits on one side of the point are enough: ".5" and "5." pass, "." alone does not.
    if (mantissaDigits == 0) return std::nullopt;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        ++i;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) ++i;
        // An exponent mark needs at least one digit, so "1e" and "1e+" are refused rather than
        // read as 1.
        if (skipDigits() == 0) return std::nullopt;
    }
    if (i != body.size()) return std::nullopt;

    T value{};
    const auto result = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        if (!IsBelowOne(body)) return std::nullopt;  // overflow: the caller gets none, never infinity
        value = T{0};                                // underflow: the nearest value is zero
    } else if (result.ec != std::errc{} || result.ptr != body.data() + body.size()) {
        return std::nullopt;
    }
    // Applied last, so "-0" and a negative underflow give negative zero.
    return negative ? -value : value;
}

/// Sign and magnitude of validated integer text.
struct IntegerText {
    bool negative = false;
    std::uint64_t magnitude = 0;
};

std::optional<IntegerText> ParseIntegerText(std::string_view text)
{
    std::string_view body = Trim(text);
    IntegerText result;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        result.negative = body.front() == '-';
        body.remove_prefix(1);
    }
    // Catches blank text and a lone sign.
    if (body.empty()) return std::nullopt;
    for (const char c : body) {
        if (!IsDigit(c)) return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // The test is rearranged so that it cannot overflow itself. For digit 5 the largest
        // magnitude let through is 1844674407370955161, which yields exactly the uint64 maximum,
        // 18446744073709551615.
        if (result.magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return std::nullopt;
        result.magnitude = result.magnitude * 10 + digit;
    }
    return result;
}

// Requires a negative `lowest` and a `highest` that is not negative; both bounds are inclusive.
std::optional<std::int64_t> ToSigned(const IntegerText& text, std::int64_t lowest, std::int64_t highest)
{
    if (text.negative) {
        // Taken in unsigned arithmetic because the magnitude of int64's minimum, 2^63, has no
        // int64 value. For int32 the limit is 2147483648.
        const std::uint64_t limit = 0 - static_cast<std::uint64_t>(lowest);
        if (text.magnitude > limit) return std::nullopt;
        // At the limit the bound itself is returned, since negating the cast of 2^63 would
        // overflow.
        return text.magnitude == limit ? lowest : -static_cast<std::int64_t>(text.magnitude);
    }
    if (text.magnitude > static_cast<std::uint64_t>(highest)) return std::nullopt;
    return static_cast<std::int64_t>(text.magnitude);
}

}  // namespace

std::string NumberText::Format(double value)
{
    return FormatGeneral(value, kDoubleDigits, 'E');
}

std::string NumberText::Format(float value)
{
    // Widening is exact, and seven digits hide the error that the wider type would reveal: 0.1f
    // prints as "0.1".
    return FormatGeneral(static_cast<double>(value), kFloatDigits, 'E');
}

std::string NumberText::FormatRoundTrip(double value)
{
    return FormatShortest(value);
}

std::string NumberText::FormatRoundTrip(float value)
{
    return FormatShortest(value);
}

std::string NumberText::Format(double value, std::string_view format)
{
    return FormatFloating(value, format, false);
}

std::string NumberText::Format(float value, std::string_view format)
{
    return FormatFloating(static_cast<double>(value), format, true);
}

std::string NumberText::Format(std::int64_t value, std::string_view format)
{
    const bool negative = value < 0;
    const auto bits = static_cast<std::uint64_t>(value);
    // The magnitude serves the decimal forms and the raw bits serve "X": -1 has magnitude 1, but
    // its hexadecimal text is sixteen "F" digits. Subtracting unsigned also covers the lowest
    // int64.
    return FormatInteger(negative, negative ? 0 - bits : bits, bits, format);
}

// Expects `magnitude` without its sign and `hexBits` as the two's complement pattern to show.
// Apart from "E" and "G" with a precision, the text is built from the integer's own digits, so
// large values stay exact.
std::string NumberText::FormatInteger(bool negative, std::uint64_t magnitude, std::uint64_t hexBits,
                                      std::string_view format)
{
    const std::string sign = negative ? "-" : "";
    std::string digits = std::to_string(magnitude);
    // Integer digits with a run of zero decimals: the exact input of the fixed-point layouts.
    const auto withDecimals = [&digits](int decimals) {
        // With zero decimals the point is left out too, which matches what FixedDigits produces.
        return decimals > 0 ? digits + "." + std::string(static_cast<std::size_t>(decimals), '0') : digits;
    };
    const std::optional<StandardFormat> standard = ParseStandard(format);
    if (!standard) {
        if (const std::optional<Pattern> pattern = ParsePattern(format)) {
            return FormatPattern(negative, withDecimals(pattern->maxDecimals), *pattern);
        }
        return sign + digits;
    }
    const int precision = standard->precision;
    const int decimals = precision < 0 ? kDefaultDecimals : precision;
    bool viaDouble = false;  // significant-digit formats, whose rules live in the floating-point path
    switch (AsciiUpper(standard->letter)) {
        case 'D':
            // Padding comes before the sign, so the precision counts digits only: -42 under "D5"
            // is "-00042".
            PadLeft(digits, precision);
            return sign + digits;
        case 'N':
            // The decimals are cut from the ungrouped text, because Group must see integer digits
            // alone: 1234 becomes "1,234" plus ".00".
            return sign + Group(digits) + withDecimals(decimals).substr(digits.size());
        case 'F':
            return sign + withDecimals(decimals);
        case 'P':
            return FormatPercent(negative, withDecimals(decimals + 2));
        case 'X': {
            std::string hex = Hex(hexBits, standard->letter == 'x');
            PadLeft(hex, precision);
            // No sign is added, as the bits already express it.
            return hex;
        }
        case 'G':
            // Without a positive precision nothing has to be rounded, and the plain digits below
            // are the answer.
            viaDouble = precision > 0;
            break;
        case 'E':
            viaDouble = true;
            break;
        default:
            break;
    }
    // Above the limit the conversion could change digits, so larger magnitudes skip this and print
    // all their digits.
    if (viaDouble && magnitude <= kLargestExactInteger) {
        const double exact = static_cast<double>(magnitude);
        // This picks the double overload, where 12345 under "G3" becomes "1.23E+04".
        return Format(negative ? -exact : exact, format);
    }
    return sign + digits;
}

std::optional<double> NumberText::TryParseDouble(std::string_view text)
{
    return ParseFloating<double>(text);
}

std::optional<float> NumberText::TryParseFloat(std::string_view text)
{
    return ParseFloating<float>(text);
}

std::optional<std::int32_t> NumberText::TryParseInt32(std::string_view text)
{
    const std::optional<IntegerText> parsed = ParseIntegerText(text);
    if (!parsed) return std::nullopt;
    // The range is checked on the 64-bit value, so the narrowing cast below cannot change it.
    const std::optional<std::int64_t> value =
        ToSigned(*parsed, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    if (!value) return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

std::optional<std::int64_t> NumberText::TryParseInt64(std::string_view text)
{
    const std::optional<IntegerText> parsed = ParseIntegerText(text);
    if (!parsed) return std::nullopt;
    return ToSigned(*parsed, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
}

std::optional<std::uint64_t> NumberText::TryParseUInt64(std::string_view text)
{
    const std::optional<IntegerText> parsed = ParseIntegerText(text);
    // "-0" is still accepted as zero; any other negative number is refused, not wrapped around.
    if (!parsed || (parsed->negative && parsed->magnitude != 0)) return std::nullopt;
    return parsed->magnitude;
}

}  // namespace Engine
