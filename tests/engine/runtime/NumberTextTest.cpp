/*
 * Checks how numbers become text and how text becomes numbers, independent of locale. Formatting
 * is covered for default text, for shortest round-trip text and for format strings applied to
 * doubles, floats and integers. Parsing returns an optional that is empty for malformed or
 * out-of-range text. Most groups are tables run through one parameterised test, while plain tests
 * cover behaviour tied to a type's width or to values such as NaN that equality cannot compare.
 * Exactness is the common thread: expected digits come from the stored binary value or the full
 * integer.
 */
#include "engine/runtime/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using Engine::NumberText;

// Named here so the tables can use them with a sign, as in the negative infinity rows.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A value and its default text when no format is given.
struct DoubleCase {
    const char* name;
    double value;
    const char* expected;
};

class DefaultDoubleText : public testing::TestWithParam<DoubleCase> {};

// Fifteen digits is what a double can hold for decimal input without showing binary noise.
TEST_P(DefaultDoubleText, HasFifteenSignificantDigits)
{
    EXPECT_EQ(NumberText::Format(GetParam().value), GetParam().expected);
}

// Rounding to 15 digits comes before the choice of form: 999999999999999.9 rounds up to 1E+15,
// while 999999999999999 stays fixed. Below one, 0.0001 is still fixed and 0.00001 turns into
// 1E-05, with at least two exponent digits. The sum 0.1 + 0.2 is stored slightly above 0.3, and
// the excess lies beyond the fifteenth digit. Negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(Cases, DefaultDoubleText,
                         testing::Values(DoubleCase{"Small", 0.07, "0.07"}, DoubleCase{"Fraction", 0.57, "0.57"},
                                         DoubleCase{"Mixed", 12.5, "12.5"},
                                         DoubleCase{"SumRoundsAway", 0.1 + 0.2, "0.3"},
                                         DoubleCase{"Integer", 100.0, "100"}, DoubleCase{"Negative", -2.25, "-2.25"},
                                         DoubleCase{"NegativeZero", -0.0, "0"}, DoubleCase{"Zero", 0.0, "0"},
                                         DoubleCase{"LargestFixed", 999999999999999.0, "999999999999999"},
                                         DoubleCase{"RoundsUpIntoExponent", 999999999999999.9, "1E+15"},
                                         DoubleCase{"ExponentFifteen", 1e15, "1E+15"},
                                         DoubleCase{"Huge", 123456789012345678.0, "1.23456789012346E+17"},
                                         DoubleCase{"Max", std::numeric_limits<double>::max(), "1.79769313486232E+308"},
                                         DoubleCase{"SmallestFixed", 0.0001, "0.0001"},
                                         DoubleCase{"LargestExponentBelowOne", 0.00001, "1E-05"},
                                         DoubleCase{"TinyExponent", 0.0000015, "1.5E-06"},
                                         DoubleCase{"Denormal", 5e-324, "4.94065645841247E-324"},
                                         DoubleCase{"NaN", kNaN, "NaN"}, DoubleCase{"Infinity", kInfinity, "Infinity"},
                                         DoubleCase{"NegativeInfinity", -kInfinity, "-Infinity"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NumberTextTest, FloatHasSevenSignificantDigits)
{
    EXPECT_EQ(NumberText::Format(0.1f), "0.1");
    // A float cannot hold 16777217 and stores 16777216. That has eight digits, one more than the
    // limit, so it is rounded to seven and written with an exponent.
    EXPECT_EQ(NumberText::Format(16777217.0f), "1.677722E+07");
    EXPECT_EQ(NumberText::Format(1234567.0f), "1234567");
    EXPECT_EQ(NumberText::Format(-0.0f), "0");
    EXPECT_EQ(NumberText::Format(std::numeric_limits<float>::infinity()), "Infinity");
}

TEST(NumberTextTest, RoundTripIsShortestTextThatParsesBack)
{
    // Seventeen digits are needed here, because 0.3 would parse to a neighbouring double.
    EXPECT_EQ(NumberText::FormatRoundTrip(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(NumberText::FormatRoundTrip(0.1), "0.1");
    EXPECT_EQ(NumberText::FormatRoundTrip(1e15), "1E+15");
    EXPECT_EQ(NumberText::FormatRoundTrip(123456789012345.6), "123456789012345.6");
    EXPECT_EQ(NumberText::FormatRoundTrip(0.00001), "1E-05");
    // Shortest is judged at float precision; the same value widened to double would need many more
    // digits.
    EXPECT_EQ(NumberText::FormatRoundTrip(0.1f), "0.1");
    // Eight digits stay in fixed form here, although the default float text would use an exponent.
    EXPECT_EQ(NumberText::FormatRoundTrip(16777216.0f), "16777216");
    EXPECT_EQ(NumberText::FormatRoundTrip(kNaN), "NaN");

    // Covers the extremes as well as ordinary fractions: 5e-324 is the smallest positive double,
    // and the maximum must not round up into overflow.
    for (const double value : {0.1 + 0.2, 1.0 / 3.0, 5e-324, std::numeric_limits<double>::max(), -2.5e-7}) {
        EXPECT_EQ(NumberText::TryParseDouble(NumberText::FormatRoundTrip(value)), value) << value;
    }
    // The float loop matters because its text is shorter and holds only enough digits for a float;
    // 1e-45f is the smallest positive float.
    for (const float value : {0.1f, 1.0f / 3.0f, std::numeric_limits<float>::max(), 1e-45f}) {
        EXPECT_EQ(NumberText::TryParseFloat(NumberText::FormatRoundTrip(value)), value) << value;
    }
}

// A double, a format string and the exact text expected from the pair.
struct FormattedCase {
    const char* name;
    double value;
    // Either a letter with an optional digit count, or a pattern. In a pattern, 0 forces a digit
    // and # shows one only when needed: 7 with "000" gives 007, and 0.5 with "#.##" gives .5.
    const char* format;
    const char* expected;
};

class FormattedDoubleText : public testing::TestWithParam<FormattedCase> {};

// The expected text uses a point for decimals, commas for groups of three and a space before the
// percent sign.
TEST_P(FormattedDoubleText, MatchesInvariantCulture)
{
    EXPECT_EQ(NumberText::Format(GetParam().value, GetParam().format), GetParam().expected);
}

// 0.125 and 0.375 are exact in binary, so they are true ties and go to the even digit: 0.12 and
// 0.38. 1.005 is stored just below its decimal value and gives 1.00; 0.005 is stored just above
// and gives 0.01. Percent scaling keeps that exactness: 0.0355 is stored slightly low, so it gives
// 3.5 rather than 3.6. A result that rounds to zero drops its minus sign. G switches to an
// exponent once the integer part needs more digits than requested, as 123456 does with G3.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormattedDoubleText,
    testing::Values(
        // Ties on the exact binary value round to even; values just off a tie round to nearest.
        FormattedCase{"TieDown", 0.125, "F2", "0.12"}, FormattedCase{"TieUp", 0.375, "F2", "0.38"},
        FormattedCase{"TieToEvenInteger", 2.5, "F0", "2"}, FormattedCase{"TieToEvenOdd", 3.5, "F0", "4"},
        FormattedCase{"BelowTieInBinary", 1.005, "F2", "1.00"}, FormattedCase{"AboveTieInBinary", 0.005, "F2", "0.01"},
        FormattedCase{"PadsDecimals", 1234.5, "F2", "1234.50"}, FormattedCase{"DefaultDecimals", 1.0, "F", "1.00"},
        FormattedCase{"LowerCaseLetter", 3.14159, "f3", "3.142"},
        FormattedCase{"NegativeRoundsToZero", -0.001, "F2", "0.00"}, FormattedCase{"NegativeZero", -0.0, "F1", "0.0"},
        FormattedCase{"HugeFixed", 1e20, "F0", "100000000000000000000"},
        FormattedCase{"Grouped", 1234567.0, "N0", "1,234,567"},
        FormattedCase{"GroupedNegative", -1234.567, "N2", "-1,234.57"},
        FormattedCase{"GroupedDefault", 1234.0, "N", "1,234.00"}, FormattedCase{"GroupedSmall", 999.0, "N0", "999"},
        FormattedCase{"GeneralDefault", 0.1 + 0.2, "G", "0.3"},
        FormattedCase{"GeneralDigits", 1234.5678, "G5", "1234.6"},
        FormattedCase{"GeneralExponent", 123456.0, "G3", "1.23E+05"},
        FormattedCase{"GeneralLowerExponent", 123456.0, "g3", "1.23e+05"},
        FormattedCase{"GeneralSeventeen", 0.1, "G17", "0.10000000000000001"},
        FormattedCase{"RoundTrip", 0.1 + 0.2, "R", "0.30000000000000004"},
        FormattedCase{"Exponential", 1234.5678, "E", "1.234568E+003"},
        FormattedCase{"ExponentialDigits", -0.00012, "e2", "-1.20e-004"},
        FormattedCase{"ExponentialZero", 0.0, "E1", "0.0E+000"}, FormattedCase{"Percent", 0.1234, "P", "12.34 %"},
        FormattedCase{"PercentGrouped", 12345.0, "P0", "1,234,500 %"},
        FormattedCase{"PercentRoundsExactValue", 0.0355, "P1", "3.5 %"},
        FormattedCase{"PercentTieToEven", 0.125, "P0", "12 %"}, FormattedCase{"PercentNegative", -0.5, "P1", "-50.0 %"},
        FormattedCase{"PatternInteger", 2.5, "0", "2"}, FormattedCase{"PatternOneDecimal", 12.345, "0.0", "12.3"},
        FormattedCase{"PatternTwoDecimals", 0.5, "0.00", "0.50"},
        FormattedCase{"PatternOptionalDecimals", 1.5, "0.##", "1.5"},
        FormattedCase{"PatternOptionalNone", 2.0, "0.##", "2"},
        FormattedCase{"PatternGrouped", 1234567.891, "#,##0", "1,234,568"},
        FormattedCase{"PatternGroupedDecimals", -9876.5, "#,##0.0#", "-9,876.5"},
        FormattedCase{"PatternMinimumDigits", 7.0, "000", "007"},
        FormattedCase{"PatternNegativeRoundsToZero", -0.4, "0", "0"},
        FormattedCase{"PatternNoIntegerDigits", 0.5, "#.##", ".5"},
        FormattedCase{"SpecialIgnoresFormat", kNaN, "F2", "NaN"},
        FormattedCase{"InfinityIgnoresFormat", -kInfinity, "N0", "-Infinity"},
        // Formats outside the supported set fall back to the general text.
        FormattedCase{"Sections", 1.5, "0.0;(0.0)", "1.5"}, FormattedCase{"Literal", 1.5, "0.0 kg", "1.5"},
        FormattedCase{"ScalingComma", 1500.0, "0,", "1500"}, FormattedCase{"UnknownLetter", 1.5, "Q", "1.5"},
        FormattedCase{"IntegerOnlyLetter", 1.5, "D2", "1.5"}, FormattedCase{"PrecisionTooLong", 1.5, "F100", "1.5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NumberTextTest, FloatFormatsUseFloatDefaults)
{
    // The general and round-trip letters must use float precision, not the digits of the value
    // widened to double.
    EXPECT_EQ(NumberText::Format(0.1f, "G"), "0.1");
    EXPECT_EQ(NumberText::Format(0.1f, "R"), "0.1");
    EXPECT_EQ(NumberText::Format(0.1f, "F9"), "0.100000001");  // the exact binary value shows
    // An exact tie, so it goes to the even neighbour 2.
    EXPECT_EQ(NumberText::Format(2.5f, "F0"), "2");
    // An unsupported pattern falls back to the float's general text, not to the fifteen digits of
    // a double.
    EXPECT_EQ(NumberText::Format(0.1f, "0.0 kg"), "0.1");
}

// A 64-bit integer, a format string and the exact text expected.
struct IntegerCase {
    const char* name;
    std::int64_t value;
    // Takes the same letters as for doubles, plus D for padded decimal and X for hexadecimal.
    const char* format;
    const char* expected;
};

class FormattedIntegerText : public testing::TestWithParam<IntegerCase> {};

TEST_P(FormattedIntegerText, MatchesInvariantCulture)
{
    EXPECT_EQ(NumberText::Format(GetParam().value, GetParam().format), GetParam().expected);
}

// D pads the digits and not the sign, so -7 with D3 is -007, and a value longer than the padding
// is never cut. 9007199254740993 is 2^53 + 1, which a double cannot hold; a detour through double
// would end in 992. The lowest value has no positive 64-bit counterpart, so its digits cannot come
// from plain negation. Letter case in X decides the case of the hex digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormattedIntegerText,
    testing::Values(
        IntegerCase{"Plain", -42, "", "-42"}, IntegerCase{"General", 42, "G", "42"},
        IntegerCase{"Decimal", -7, "D", "-7"}, IntegerCase{"Padded", 7, "D3", "007"},
        IntegerCase{"PaddedNegative", -7, "D3", "-007"}, IntegerCase{"PaddingShorterThanValue", 12345, "D2", "12345"},
        IntegerCase{"Grouped", 1234567, "N0", "1,234,567"}, IntegerCase{"GroupedDefault", -1234, "N", "-1,234.00"},
        IntegerCase{"Fixed", 5, "F2", "5.00"}, IntegerCase{"Hex", 255, "X", "FF"},
        IntegerCase{"HexLowerPadded", 255, "x4", "00ff"}, IntegerCase{"HexNegative", -1, "X", "FFFFFFFFFFFFFFFF"},
        IntegerCase{"Lowest", std::numeric_limits<std::int64_t>::min(), "N0", "-9,223,372,036,854,775,808"},
        IntegerCase{"Pattern", 5, "0.00", "5.00"}, IntegerCase{"Percent", 1, "P0", "100 %"},
        IntegerCase{"PatternBeyondDoubleStaysExact", 9007199254740993, "#,##0.0", "9,007,199,254,740,993.0"},
        IntegerCase{"PercentBeyondDoubleStaysExact", 9007199254740993, "P0", "900,719,925,474,099,300 %"},
        IntegerCase{"Exponential", 12345, "E2", "1.23E+004"},
        IntegerCase{"UnknownFormat", 1234567890123456789, "Q", "1234567890123456789"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NumberTextTest, IntegerTypesKeepTheirOwnWidthForHex)
{
    // A negative number in hex shows its two's complement at the argument's own width: 8 digits
    // for a 32-bit int, 4 for a 16-bit one. Widening first would add leading F digits.
    EXPECT_EQ(NumberText::Format(-1, "X"), "FFFFFFFF");
    EXPECT_EQ(NumberText::Format(static_cast<std::int16_t>(-2), "x"), "fffe");
    // Above the signed 64-bit maximum, so the unsigned value must not pass through a signed type.
    EXPECT_EQ(NumberText::Format(std::numeric_limits<std::uint64_t>::max(), "N0"), "18,446,744,073,709,551,615");
    EXPECT_EQ(NumberText::Format(42u, "D4"), "0042");
    EXPECT_EQ(NumberText::Format(-17), "-17");
}

struct ParseDoubleCase {
    const char* name;
    const char* text;
    // Empty for text that must be refused, which is different from a parsed zero.
    std::optional<double> expected;
};

class ParsedDouble : public testing::TestWithParam<ParseDoubleCase> {};

// Equality treats 0.0 and -0.0 as the same and NaN as unequal to itself, so the sign of zero and
// NaN have a test of their own below.
TEST_P(ParsedDouble, ReadsInvariantTextOnly)
{
    EXPECT_EQ(NumberText::TryParseDouble(GetParam().text), GetParam().expected);
}

// Overflow gives nothing, but underflow gives zero, so 1e400 is refused and 1e-400 is accepted.
// The exponents of 99999999999 do not fit in 32 bits and must still land on the right side. A
// point may lead or trail as long as there is a digit, an exponent letter needs digits after it,
// and group commas are refused even though formatting writes them.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParsedDouble,
    testing::Values(
        ParseDoubleCase{"Decimal", "12.5", 12.5}, ParseDoubleCase{"Spaces", " \t-0.25\n", -0.25},
        ParseDoubleCase{"Plus", "+3", 3.0}, ParseDoubleCase{"Exponent", "1.5E-3", 0.0015},
        ParseDoubleCase{"LowerExponentWithSign", "2e+2", 200.0}, ParseDoubleCase{"LeadingPoint", ".5", 0.5},
        ParseDoubleCase{"TrailingPoint", "5.", 5.0}, ParseDoubleCase{"Infinity", "-Infinity", -kInfinity},
        ParseDoubleCase{"UnderflowIsZero", "1e-400", 0.0}, ParseDoubleCase{"Empty", "", std::nullopt},
        ParseDoubleCase{"Blank", " ", std::nullopt}, ParseDoubleCase{"Thousands", "1,000", std::nullopt},
        ParseDoubleCase{"CommaDecimal", "1,5", std::nullopt}, ParseDoubleCase{"BareExponent", "1e", std::nullopt},
        ParseDoubleCase{"Hex", "0x10", std::nullopt}, ParseDoubleCase{"LonePoint", ".", std::nullopt},
        ParseDoubleCase{"OnlySign", "-", std::nullopt}, ParseDoubleCase{"DoubleSign", "--1", std::nullopt},
        ParseDoubleCase{"TrailingGarbage", "1.5x", std::nullopt}, ParseDoubleCase{"InnerSpace", "1 5", std::nullopt},
        ParseDoubleCase{"ShortInfinity", "inf", std::nullopt}, ParseDoubleCase{"Overflow", "1e400", std::nullopt},
        ParseDoubleCase{"OverflowHugeExponent", "1e99999999999", std::nullopt},
        ParseDoubleCase{"UnderflowHugeExponent", "-1e-99999999999", -0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NumberTextTest, OverflowByDigitCountIsNone)
{
    // Range has to be judged without an exponent in the text: 400 nines is close to 1e400, far
    // above the largest double.
    EXPECT_EQ(NumberText::TryParseDouble(std::string(400, '9')), std::nullopt);
    // The mirror case is 1e-401, too small for a double, and becomes zero instead of being
    // refused.
    EXPECT_EQ(NumberText::TryParseDouble("0." + std::string(400, '0') + "1"), 0.0);
}

TEST(NumberTextTest, ParsesNaNAndNegativeZero)
{
    const std::optional<double> nan = NumberText::TryParseDouble("NaN");
    ASSERT_TRUE(nan.has_value());
    // NaN never equals itself, so it needs isnan rather than a comparison.
    EXPECT_TRUE(std::isnan(*nan));
    const std::optional<double> negativeZero = NumberText::TryParseDouble("-0");
    ASSERT_TRUE(negativeZero.has_value());
    // A comparison with zero would pass for either sign, so the sign bit is read directly.
    EXPECT_TRUE(std::signbit(*negativeZero));
}

TEST(NumberTextTest, FloatOutOfRangeIsNoneNotInfinity)
{
    // This shortened decimal rounds to the largest float and must count as in range, while 3.5e38
    // lies beyond it.
    EXPECT_EQ(NumberText::TryParseFloat("3.4028235e38"), std::numeric_limits<float>::max());
    EXPECT_EQ(NumberText::TryParseFloat("3.5e38"), std::nullopt);
    EXPECT_EQ(NumberText::TryParseFloat("-1e39"), std::nullopt);
    // Smaller than half the smallest positive float, so it becomes zero.
    EXPECT_EQ(NumberText::TryParseFloat("1e-50"), 0.0f);
    EXPECT_EQ(NumberText::TryParseFloat("0.1"), 0.1f);  // rounded once, from the text, not through double
    // Infinity is accepted when spelled out; it is only never produced from digits that are too
    // large.
    EXPECT_EQ(NumberText::TryParseFloat("Infinity"), std::numeric_limits<float>::infinity());
}

// One text and what each integer type makes of it; an empty column means that type refuses the
// text.
struct ParseIntegerCase {
    const char* name;
    const char* text;
    // Kept in 64 bits like its neighbour, although the expected values fit in 32.
    std::optional<std::int64_t> int32;
    std::optional<std::int64_t> int64;
    std::optional<std::uint64_t> uint64;
};

class ParsedInteger : public testing::TestWithParam<ParseIntegerCase> {};

TEST_P(ParsedInteger, ChecksRangeOfEachType)
{
    const ParseIntegerCase& row = GetParam();
    const std::optional<std::int32_t> int32 = NumberText::TryParseInt32(row.text);
    // The two optionals hold different integer types, so presence is compared first and the values
    // only when both exist.
    EXPECT_EQ(int32.has_value(), row.int32.has_value());
    if (int32 && row.int32) {
        EXPECT_EQ(*int32, *row.int32);
    }
    EXPECT_EQ(NumberText::TryParseInt64(row.text), row.int64);
    EXPECT_EQ(NumberText::TryParseUInt64(row.text), row.uint64);
}

// The lowest value cannot be written as a plain literal, because its digits would be read as a
// positive number that is too large before the minus applies.
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::uint64_t kUInt64Max = std::numeric_limits<std::uint64_t>::max();

// Rows sit on both sides of each limit: 2147483648 fails for 32 bits but fits the wider types, and
// 9223372036854775808 fits unsigned alone. The negative limits reach one further than the positive
// ones. The unsigned parser refuses negative numbers but takes "-0" as zero. Leading zeros do not
// mean octal, so 007 is 7, and text such as 1.0 or 1e3 is refused even though its value is whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParsedInteger,
    testing::Values(
        ParseIntegerCase{"Plain", "42", 42, 42, 42u}, ParseIntegerCase{"Spaces", "  -7 ", -7, -7, std::nullopt},
        ParseIntegerCase{"Plus", "+5", 5, 5, 5u}, ParseIntegerCase{"NegativeZero", "-0", 0, 0, 0u},
        ParseIntegerCase{"LeadingZeros", "007", 7, 7, 7u},
        ParseIntegerCase{"Int32Max", "2147483647", 2147483647, 2147483647, 2147483647u},
        ParseIntegerCase{"Int32Overflow", "2147483648", std::nullopt, 2147483648, 2147483648u},
        ParseIntegerCase{"Int32Min", "-2147483648", -2147483648LL, -2147483648LL, std::nullopt},
        ParseIntegerCase{"Int32Underflow", "-2147483649", std::nullopt, -2147483649LL, std::nullopt},
        ParseIntegerCase{"Int64Max", "9223372036854775807", std::nullopt, kInt64Max, 9223372036854775807u},
        ParseIntegerCase{"Int64Min", "-9223372036854775808", std::nullopt, kInt64Min, std::nullopt},
        ParseIntegerCase{"Int64Overflow", "9223372036854775808", std::nullopt, std::nullopt, 9223372036854775808u},
        ParseIntegerCase{"UInt64Max", "18446744073709551615", std::nullopt, std::nullopt, kUInt64Max},
        ParseIntegerCase{"UInt64Overflow", "18446744073709551616", std::nullopt, std::nullopt, std::nullopt},
        ParseIntegerCase{"Empty", "", std::nullopt, std::nullopt, std::nullopt},
        ParseIntegerCase{"Blank", " ", std::nullopt, std::nullopt, std::nullopt},
        ParseIntegerCase{"OnlySign", "-", std::nullopt, std::nullopt, std::nullopt},
        ParseIntegerCase{"Thousands", "1,000", std::nullopt, std::nullopt, std::nullopt},
        ParseIntegerCase{"Decimal", "1.0", std::nullopt, std::nullopt, std::nullopt},
        ParseIntegerCase{"Exponent", "1e3", std::nullopt, std::nullopt, std::nullopt},
        ParseIntegerCase{"Hex", "0x10", std::nullopt, std::nullopt, std::nullopt},
        ParseIntegerCase{"InnerSpace", "1 2", std::nullopt, std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
