/*
 * Tests identifiers that count upwards like numbers in base 62, with the digits first, then
 * capitals, then small letters. A table covers single steps, carries and growth; the tests after
 * it cover the length limit, fixed-length counting and random identifiers.
 */
#include "framework/core/utility/SimpleGuid.h"

#include <string>

#include <gtest/gtest.h>

#include "framework/core/Exception.h"

namespace {

using Halvern::Utility::SimpleGuid;

struct NextCase {
    const char* name;
    const char* previous;
    // Zero means no limit; otherwise the result may not have more symbols than this.
    int maximumLength;
    const char* expected;
};

class SimpleGuidNextTest : public testing::TestWithParam<NextCase> {};

// The last symbol is raised first, and a "z" wraps to "0" and carries to the left: "09z" gives
// "0A0". A symbol outside the alphabet becomes "0" and ends the carry, so "a-" gives "a0".
TEST_P(SimpleGuidNextTest, CountsInTheAlphabet)
{
    EXPECT_EQ(SimpleGuid::NextGuid(GetParam().previous, GetParam().maximumLength), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, SimpleGuidNextTest,
                         testing::Values(NextCase{"Empty", "", 0, "0"}, NextCase{"Digit", "5", 0, "6"},
                                         NextCase{"DigitToUpper", "9", 0, "A"}, NextCase{"UpperToLower", "Z", 0, "a"},
                                         NextCase{"CarryIntoTheMiddle", "09z", 0, "0A0"},
                                         NextCase{"CarryTwice", "0zz", 3, "100"},
                                         NextCase{"GrowsWithoutLimit", "zz", 0, "000"},
                                         NextCase{"GrowsBelowTheLimit", "zz", 3, "000"},
                                         NextCase{"OutsideTheAlphabetRestarts", "a-", 0, "a0"},
                                         NextCase{"NonAsciiSymbolIsOneSymbol", "\xC3\xA9z", 0, "00"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SimpleGuidTest, GrowingPastTheMaximumLengthFails)
{
    try {
        (void)SimpleGuid::NextGuid("zz", 2);
        FAIL() << "no error";
    } catch (const Halvern::Exception& error) {
        EXPECT_STREQ(error.what(), "Unable to create next guid within provided length.");
    }
}

TEST(SimpleGuidTest, NextOfLengthStartsOverWhenThePreviousIsShort)
{
    // "ab" has fewer than four symbols, so counting begins at the first identifier of that length.
    EXPECT_EQ(SimpleGuid::NextGuidOfLength("ab", 4), "0000");
    EXPECT_EQ(SimpleGuid::NextGuidOfLength("", 2), "00");
    EXPECT_EQ(SimpleGuid::NextGuidOfLength("00zz", 4), "0100");
    EXPECT_THROW((void)SimpleGuid::NextGuidOfLength("zzzz", 4), Halvern::Exception);
}

TEST(SimpleGuidTest, NewGuidHasTheLengthAndOnlyAlphabetSymbols)
{
    const std::string guid = SimpleGuid::NewGuid(64);
    EXPECT_EQ(guid.size(), 64u);
    EXPECT_EQ(guid.find_first_not_of(SimpleGuid::Chars), std::string::npos) << guid;
    EXPECT_NE(SimpleGuid::NewGuid(64), guid);  // 62^64 outcomes: equal only through a generator fault
    EXPECT_EQ(SimpleGuid::NewGuid(0), "");
    EXPECT_EQ(SimpleGuid::FirstGuid(3), "000");
}

}  // namespace
