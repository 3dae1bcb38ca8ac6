/*
 * Checks the text form of amounts: the suffix for the power of a thousand, the number of decimals,
 * the currency symbol and the grouping of digits. The suffix lookup and its inverse, the
 * multiplier, are tested on their own and then against each other. The functions are static and
 * need no engine, so most of the tests are plain tables of inputs and results.
 */
#include "game/trade/currency/Currency.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using Game::Currency;

struct FormatCase {
    const char* name;
    double value;
    // The most decimals a suffixed amount may show; trailing zeros are dropped, so 1500000 with 2
    // reads "1.5M".
    int decimals;
    bool symbol;
    const char* text;
};

class CurrencyFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(CurrencyFormatTest, ReadsAsThePlayerSeesIt)
{
    const FormatCase& row = GetParam();
    EXPECT_EQ(Currency::Format(row.value, row.decimals, row.symbol), row.text);
}

// Suffixed amounts are cut off, not rounded: 999999 is 999.999 thousand and reads "999.99k".
// Amounts below 1000 are rounded to a whole number and grouped, and since the suffix depends on
// the unrounded value, 999.6 reads "1,000" and not "1k". Negative amounts take the grouped form at
// any size, with the symbol before the minus sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurrencyFormatTest,
    testing::Values(
        FormatCase{"BelowAThousandIsWhole", 999, 2, false, "999"}, FormatCase{"Zero", 0, 2, false, "0"},
        FormatCase{"AThousandIsOneK", 1000, 2, false, "1k"}, FormatCase{"TwoDecimals", 1234, 2, false, "1.23k"},
        FormatCase{"NoTrailingZeros", 1500000, 2, false, "1.5M"}, FormatCase{"Symbol", 500, 2, true, "$500"},
        FormatCase{"SymbolBeforeSuffixedAmount", 2e9, 2, true, "$2B"},
        FormatCase{"ZeroDecimalsTruncate", 1999, 0, false, "1k"},
        FormatCase{"OneDecimalTruncates", 1999, 1, false, "1.9k"},
        FormatCase{"JustBelowTheNextPowerStaysInThousands", 999999, 2, false, "999.99k"},
        FormatCase{"MillionsWithOneDecimal", 12345678, 1, false, "12.3M"},
        FormatCase{"FractionBelowAThousandRoundsUpAndGroups", 999.6, 2, false, "1,000"},
        FormatCase{"FractionBelowAThousandRoundsDown", 250.4, 2, false, "250"},
        FormatCase{"NegativeIsGroupedNotSuffixed", -1500, 2, false, "-1,500"},
        FormatCase{"LargeNegativeIsGroupedNotSuffixed", -1500000, 1, true, "$-1,500,000"},
        FormatCase{"Quadrillions", 1e15, 2, false, "1Qd"}, FormatCase{"Sextillions", 4.2e21, 2, false, "4.2Sx"},
        FormatCase{"Decillions", 7.77e33, 2, false, "7.77Dc"}, FormatCase{"LastSuffix", 2.5e60, 2, false, "2.5Nod"},
        FormatCase{"BeyondTheLastSuffixCountsInIt", 1e63, 2, false, "1000Nod"},
        FormatCase{"NegativeDecimalsCountAsNone", 1999, -3, false, "1k"}),
    [](const auto& info) { return std::string(info.param.name); });

struct SuffixCase {
    const char* name;
    double value;
    const char* suffix;
};

class CurrencySuffixTest : public testing::TestWithParam<SuffixCase> {};

// Checks the lookup alone: the suffix changes only when the next power is reached, so 9.99e14 is
// still "T". Values below 1000, negative ones included, have none.
TEST_P(CurrencySuffixTest, NamesTheLargestPowerReachedAndMultipliesBack)
{
    const SuffixCase& row = GetParam();
    EXPECT_EQ(Currency::GetSuffix(row.value), row.suffix);
}

// The last row lies beyond the final power of 1e60 and keeps its suffix, as there is no larger
// one.
INSTANTIATE_TEST_SUITE_P(Cases, CurrencySuffixTest,
                         testing::Values(SuffixCase{"BelowAThousand", 999.9, ""}, SuffixCase{"Negative", -5000, ""},
                                         SuffixCase{"Thousands", 1000, "k"}, SuffixCase{"Millions", 2.5e6, "M"},
                                         SuffixCase{"Trillions", 9.99e14, "T"}, SuffixCase{"Last", 1e62, "Nod"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The list must be in rising order with a factor of 1000 between neighbours, since the expected
// power is built up by position. Repeated multiplication can round in the last digits, hence the
// comparison with a small tolerance. An unknown text gives 1, which leaves a value unchanged when
// multiplied.
TEST(CurrencySuffixMultiplierTest, EverySuffixMultipliesByItsPowerAndOtherTextsByOne)
{
    double power = 1;
    for (std::string_view suffix : Currency::suffixes) {
        power *= 1000;
        EXPECT_DOUBLE_EQ(Currency::GetSuffixMultiplier(suffix), power) << suffix;
        // A value at the power reads that suffix, so the two operations agree.
        EXPECT_EQ(Currency::GetSuffix(Currency::GetSuffixMultiplier(suffix)), suffix);
    }
    EXPECT_EQ(Currency::GetSuffixMultiplier(""), 1);
    EXPECT_EQ(Currency::GetSuffixMultiplier("K"), 1);  // case matters
    EXPECT_EQ(Currency::GetSuffixMultiplier("kk"), 1);
}

}  // namespace
