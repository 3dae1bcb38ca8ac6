/*
 * Checks that the readers for double and float turn JSON number text into the nearest
 * representable value, and that they give none for bad syntax or values out of range. Table rows
 * are compared with std::from_chars, while texts that must be refused are checked directly against
 * an empty result.
 */
#include "framework/core/json/internal/JsonNumber.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

using Halvern::Serialization::Json::internal::ReadJsonDouble;
using Halvern::Serialization::Json::internal::ReadJsonFloat;

// The reference: the correctly rounded value, as the standard library reads it; none out of the type's range.
template <class F>
std::optional<F> Reference(const std::string& text)
{
    F value{};
    // Only the error code is looked at, so trailing text goes unnoticed and "1e" would read as 1.
    // It also accepts "inf" and "nan", so this serves as a reference only for complete JSON
    // numbers.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc()) return std::nullopt;
    return value;
}

struct NumberCase {
    const char* name;
    const char* text;
};

class JsonNumberReadTest : public testing::TestWithParam<NumberCase> {};

// Halfway cases go to the even neighbour: 9007199254740993 is 2^53 + 1 and reads as
// 9007199254740992 in double, and 16777217 is 2^24 + 1 and reads as 16777216 in float.
TEST_P(JsonNumberReadTest, ReadsTheCorrectlyRoundedValue)
{
    const std::string text = GetParam().text;
    const std::optional<double> number = ReadJsonDouble(text);
    const std::optional<double> expected = Reference<double>(text);
    ASSERT_TRUE(number.has_value() && expected.has_value()) << text;
    EXPECT_EQ(*number, *expected) << text;
    // Needed because -0.0 == 0.0 holds, so the comparison above can't see a lost minus sign.
    EXPECT_EQ(std::signbit(*number), std::signbit(*expected)) << text;

    // Compares optionals, since a row that fits double may not fit float: for
    // 1.7976931348623157e308 both sides must be empty.
    EXPECT_EQ(ReadJsonFloat(text), Reference<float>(text)) << text;
}

// Around each edge of the exact fast path: 15 significant digits and 10^22 for double, 7 and 10^10 for float.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonNumberReadTest,
    testing::Values(
        NumberCase{"Zero", "0"}, NumberCase{"NegativeZero", "-0"}, NumberCase{"NegativeZeroPoint", "-0.0"},
        NumberCase{"OneTenth", "0.1"}, NumberCase{"PlainDecimal", "123.456"},
        NumberCase{"FifteenDigits", "123456789012345"}, NumberCase{"SixteenDigits", "1234567890123456"},
        NumberCase{"SeventeenDigits", "-123.45678901234567"}, NumberCase{"TwoToThe53PlusOne", "9007199254740993"},
        NumberCase{"SevenDigitsForFloat", "1234567"}, NumberCase{"EightDigitsForFloat", "16777217"},
        NumberCase{"PowerTwentyTwo", "3e22"}, NumberCase{"PowerTwentyThree", "3e23"}, NumberCase{"PowerTen", "7e10"},
        NumberCase{"PowerEleven", "7e11"}, NumberCase{"NegativePowerTwentyTwo", "5e-22"},
        NumberCase{"NegativePowerTwentyThree", "5e-23"}, NumberCase{"LeadingZerosInTheFraction", "0.000001234"},
        NumberCase{"TrailingZeros", "1.5000000000000000000"}, NumberCase{"ExponentAndFraction", "123.456e-5"},
        NumberCase{"UpperCaseExponent", "1E+2"}, NumberCase{"ZeroWithExponent", "0e99"},
        NumberCase{"SmallestNormal", "2.2250738585072014e-308"}, NumberCase{"SmallestSubnormal", "4.9e-324"},
        NumberCase{"Largest", "1.7976931348623157e308"}, NumberCase{"HugeExponentOfZero", "0e100000"}),
    [](const auto& info) { return std::string(info.param.name); });

// Too large and too small are treated alike: 1e400 must not become infinity, nor 1e-400 zero.
TEST(JsonNumberReadOutsideTest, GivesNoneForTextsThatAreNoJsonNumberOrOutOfRange)
{
    for (const char* text :
         {"", "inf", "nan", "infinity", "+1", " 1", "1 ", "1e", ".", "-", "0x10", "1e400", "-1e400", "1e-400"})
        EXPECT_EQ(ReadJsonDouble(text), std::nullopt) << text;
}

}  // namespace
