/*
 * Checks upper, lower and title casing under culture rules, mainly where one letter does not map
 * to one fixed letter. A table drives the culture-dependent calls, with one row feeding all three
 * conversions. Separate tests cover the invariant calls, growing text and ill-formed bytes.
 */
#include "engine/runtime/TextCase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::TextCase;

struct CaseRow {
    // Becomes part of the test's name, so it must be unique and contain only letters, digits or
    // underscores.
    const char* name;
    const char* text;
    const char* culture;
    const char* upper;
    const char* lower;
    const char* title;
};

class TextCaseByCulture : public testing::TestWithParam<CaseRow> {};

TEST_P(TextCaseByCulture, FollowsTheCultureRules)
{
    const CaseRow& row = GetParam();
    EXPECT_EQ(TextCase::ToUpper(row.text, row.culture), row.upper);
    EXPECT_EQ(TextCase::ToLower(row.text, row.culture), row.lower);
    EXPECT_EQ(TextCase::ToTitleCase(row.text, row.culture), row.title);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextCaseByCulture,
    testing::Values(CaseRow{"TurkishDottedI", "istanbul Irmak", "tr-TR", "\u0130STANBUL IRMAK", "istanbul \u0131rmak",
                            "\u0130stanbul Irmak"},
                    CaseRow{"TurkishIcuName", "i", "tr_TR", "\u0130", "i", "\u0130"},
                    CaseRow{"InvariantI", "istanbul Irmak", "", "ISTANBUL IRMAK", "istanbul irmak", "Istanbul Irmak"},
                    CaseRow{"EnglishI", "istanbul", "en-US", "ISTANBUL", "istanbul", "Istanbul"},
                    CaseRow{"GermanSharpS", "stra\u00dfe", "de-DE", "STRASSE", "stra\u00dfe", "Stra\u00dfe"},
                    CaseRow{"TitleLowersTheRest", "hELLO wORLD", "en-US", "HELLO WORLD", "hello world", "Hello World"},
                    CaseRow{"TitleAfterPunctuation", "rock-paper 'scissors'", "en-US", "ROCK-PAPER 'SCISSORS'",
                            "rock-paper 'scissors'", "Rock-Paper 'Scissors'"},
                    CaseRow{"UnknownCultureActsInvariant", "i", "zz-not a tag!", "I", "i", "I"},
                    CaseRow{"Empty", "", "tr-TR", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextCaseTest, InvariantIgnoresTurkishRules)
{
    EXPECT_EQ(TextCase::ToUpperInvariant("i"), "I");
    EXPECT_EQ(TextCase::ToLowerInvariant("I"), "i");
    EXPECT_EQ(TextCase::ToUpperInvariant("\u00df"), "SS");
}

TEST(TextCaseTest, GrowingTextAndIllFormedInputAreSafe)
{
    std::string many;
    // Each sharp s becomes two letters, so 300 characters give 600 and a result buffer sized by
    // character count would be too small.
    for (int i = 0; i < 300; ++i) {
        many += "\u00df";
    }
    EXPECT_EQ(TextCase::ToUpperInvariant(many), std::string(600, 'S'));  // twice the input size
    // Holds a lead byte without its continuation, a byte that UTF-8 never uses and an encoded
    // surrogate. The checks ask for some output, not for a particular replacement.
    const std::string broken = "ab\xC3\xff\xED\xA0\x80";
    EXPECT_FALSE(TextCase::ToUpper(broken, "tr-TR").empty());
    EXPECT_FALSE(TextCase::ToTitleCase(broken, "en-US").empty());
}

}  // namespace
