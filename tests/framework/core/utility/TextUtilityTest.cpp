/*
 * Covers case conversion and the detection of right-to-left characters in UTF-8 text. The case
 * tests compare whole results, under the invariant culture unless they choose another. The
 * right-to-left tests first classify single code points at the edges of the ranges, then feed in
 * broken text and bad positions. Those errors may be raised or only reported, depending on the
 * configuration, so ErrorOf catches both forms and hands the message to the test.
 */
#include "framework/core/utility/TextUtility.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/runtime/Utf.h"
#include "framework/core/Exception.h"
#include "framework/core/Exceptions.h"
#include "framework/core/utility/CurrentCulture.h"
#include "tests/support/TestEngine.h"

namespace {

using Halvern::Utility::CurrentCulture;
using Halvern::Utility::TextCaseFormat;
using Halvern::Utility::TextUtility;

/// The current culture is process-wide: every test starts from the invariant culture and leaves it so.
class TextUtilityTest : public testing::Test {
protected:
    void SetUp() override { CurrentCulture::Set(""); }
    void TearDown() override { CurrentCulture::Set(""); }

    /// Run `call` and return the message of the error it passed to `Exceptions::Throw`, raised or only reported.
    template <class F>
    std::optional<std::string> ErrorOf(F call, bool* result)
    {
        std::optional<std::string> message;
        const auto onWouldThrow =
            Engine::MakeDelegate<const std::exception&>([&](const std::exception& error) { message = error.what(); });
        // The handler writes to the local message, so it has to be removed again before this
        // method returns; left in place, a later error would write through a dead reference.
        Halvern::Exceptions::WouldThrow.Add(onWouldThrow);
        // When the call raises, the assignment is skipped and *result keeps the value the caller
        // gave it. Callers start it at the opposite of what they expect, so a result that was
        // never written is noticed.
        try {
            *result = call();
        } catch (const Halvern::Exception& error) {
            message = error.what();
        }
        Halvern::Exceptions::WouldThrow.Remove(onWouldThrow);
        return message;
    }

    Engine::TestEngine engine;
};

struct SentenceCase {
    const char* name;
    const char* text;
    const char* delimiter;
    const char* expected;
};

class SentenceCaseTest : public TextUtilityTest, public testing::WithParamInterface<SentenceCase> {};

// The first letter of each sentence is raised and the rest lowered, while the delimiters stay as
// they are. White space at both ends is trimmed, and so is a sentence made of nothing else: ". ."
// gives "..". Space before a sentence with text is kept, and none is added: "a--b--" gives
// "A--B--". Raising can lengthen the text, as the sharp s becomes "SS".
TEST_P(SentenceCaseTest, ShapesEachSentence)
{
    EXPECT_EQ(TextUtility::ToSentenceCase(GetParam().text, GetParam().delimiter), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SentenceCaseTest,
    testing::Values(SentenceCase{"TwoSentencesWithOuterSpaces", "  hELLO wORLD. sECOND one.  ", ".",
                                 "Hello world. Second one."},
                    SentenceCase{"NoClosingDelimiter", "fIRST. sECOND", ".", "First. Second"},
                    SentenceCase{"TwoDelimitersStayTwo", "..", ".", ".."},
                    SentenceCase{"WhiteSpaceSentenceVanishes", ". .", ".", ".."},
                    SentenceCase{"WhiteSpaceOnly", " \t\n ", ".", ""}, SentenceCase{"Empty", "", ".", ""},
                    SentenceCase{"OtherDelimiter", "oNE! tWO!", "!", "One! Two!"},
                    SentenceCase{"LongDelimiter", "a--b--", "--", "A--B--"},
                    SentenceCase{"EmptyDelimiterIsOneSentence", "hI. tHERE", "", "Hi. there"},
                    SentenceCase{"NonAsciiLetters", "\xC3\xA9T\xC3\x89. \xC3\x9F", ".", "\xC3\x89t\xC3\xA9. SS"},
                    SentenceCase{"NoBreakSpaceIsTrimmed", "\xC2\xA0x.\xC2\xA0", ".", "X."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextUtilityTest, ToCaseAppliesEachFormat)
{
    EXPECT_EQ(TextUtility::ToCase("mIxEd. tExt", TextCaseFormat::Raw), "mIxEd. tExt");
    EXPECT_EQ(TextUtility::ToCase("mIxEd. tExt", TextCaseFormat::UpperCase), "MIXED. TEXT");
    EXPECT_EQ(TextUtility::ToCase("mIxEd. tExt", TextCaseFormat::LowerCase), "mixed. text");
    // No delimiter is passed here, and the full stop still ends a sentence: "tExt" becomes "Text".
    EXPECT_EQ(TextUtility::ToCase("mIxEd. tExt", TextCaseFormat::SentenceCase), "Mixed. Text");
    EXPECT_EQ(TextUtility::ToCase("mIxEd tExt", TextCaseFormat::TitleCase), "Mixed Text");
    // For plain Latin text the outcome is the case conversion alone.
    EXPECT_EQ(TextUtility::GetNonWrappedVisualStringFromBdiString("abc", true, TextCaseFormat::UpperCase), "ABC");
}

TEST_F(TextUtilityTest, ToCaseRejectsAnUndefinedFormat)
{
    // The cast yields a value that names no format. The error has to carry the parameter name both
    // on its own and at the end of its message.
    try {
        (void)TextUtility::ToCase("text", static_cast<TextCaseFormat>(5));
        FAIL() << "no error";
    } catch (const Halvern::ArgumentOutOfRangeError& error) {
        EXPECT_EQ(error.ParamName(), "format");
        EXPECT_STREQ(error.what(), "Unsupported TextCaseFormat (Parameter 'format')");
    }
}

TEST_F(TextUtilityTest, CaseFollowsTheGivenOrTheCurrentCulture)
{
    EXPECT_EQ(TextUtility::ToCase("i", TextCaseFormat::UpperCase), "I");
    EXPECT_EQ(TextUtility::ToCase("i", TextCaseFormat::UpperCase, "tr-TR"), "\xC4\xB0");  // dotted capital I
    // From here on a call without a culture argument follows Turkish rules, while an explicit
    // argument still wins over the current culture.
    CurrentCulture::Set("tr-TR");
    EXPECT_EQ(TextUtility::ToCase("i", TextCaseFormat::UpperCase), "\xC4\xB0");
    EXPECT_EQ(TextUtility::ToCase("i", TextCaseFormat::UpperCase, ""), "I");  // "" names the invariant culture
    EXPECT_EQ(TextUtility::ToSentenceCase("istanbul.", "."), "\xC4\xB0stanbul.");
}

TEST_F(TextUtilityTest, TitleCaseLowersWordsWrittenInCapitals)
{
    // A word written in capitals is not kept as if it were an abbreviation: "THE" becomes "The".
    EXPECT_EQ(TextUtility::ToTitleCase("THE qUICK fox"), "The Quick Fox");
}

struct RightToLeftCase {
    const char* name;
    char32_t codePoint;
    bool rightToLeft;
};

class RightToLeftRangeTest : public TextUtilityTest, public testing::WithParamInterface<RightToLeftCase> {};

// The code point is checked alone at byte 0 and then inside "ab1 ... z9". The surrounding
// characters are all left-to-right or neutral, so the second answer can depend on nothing but the
// code point.
TEST_P(RightToLeftRangeTest, ClassifiesTheCodePointAlone)
{
    std::string text;
    Engine::Utf::AppendUtf8(text, GetParam().codePoint);
    EXPECT_EQ(TextUtility::IsCharacterRAndAlCat(text, 0), GetParam().rightToLeft);
    EXPECT_EQ(TextUtility::IsAnyCharacterRightToLeft("ab1 " + text + " z9"), GetParam().rightToLeft);
}

// The rows sit on both sides of range edges, and both ends of a range belong to it: 0x05EA is in,
// 0x05EB is out. 0x05BE stands alone between two code points that do not count. Arabic-Indic
// digits do not count either, though Arabic letters do.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, RightToLeftRangeTest,
    testing::Values(RightToLeftCase{"Latin", U'A', false}, RightToLeftCase{"Before05BE", 0x05BD, false},
                    RightToLeftCase{"At05BE", 0x05BE, true}, RightToLeftCase{"After05BE", 0x05BF, false},
                    RightToLeftCase{"HebrewFirst", 0x05D0, true}, RightToLeftCase{"HebrewLast", 0x05EA, true},
                    RightToLeftCase{"AfterHebrew", 0x05EB, false}, RightToLeftCase{"ArabicLetter", 0x0627, true},
                    RightToLeftCase{"ArabicIndicDigit", 0x0661, false},
                    RightToLeftCase{"LeftToRightMark", 0x200E, false}, RightToLeftCase{"RightToLeftMark", 0x200F, true},
                    RightToLeftCase{"PresentationFormsEnd", 0xFEFC, true},
                    RightToLeftCase{"ByteOrderMark", 0xFEFF, false},
                    RightToLeftCase{"SupplementaryFirst", 0x10800, true},
                    RightToLeftCase{"SupplementaryHole", 0x10806, false}, RightToLeftCase{"LastEntry", 0x10B7F, true},
                    RightToLeftCase{"PastLastEntry", 0x10B80, false},
                    RightToLeftCase{"LaterRightToLeftScript", 0x1E900, false}),  // Adlam: not in the fixed list
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextUtilityTest, PositionIsTheByteOffsetOfACodePoint)
{
    const std::string text = "a\xD7\x90";  // "a" then HEBREW LETTER ALEF at byte 1
    EXPECT_FALSE(TextUtility::IsCharacterRAndAlCat(text, 0));
    EXPECT_TRUE(TextUtility::IsCharacterRAndAlCat(text, 1));
    EXPECT_FALSE(TextUtility::IsCharacterRAndAlCat("", 0));
    EXPECT_FALSE(TextUtility::IsAnyCharacterRightToLeft(""));
}

TEST_F(TextUtilityTest, IllFormedTextIsReportedWithItsHexDumpAndGivesFalse)
{
    // "a", an encoded lone surrogate (ED A0 80, three ill-formed bytes), then "b".
    const std::string text = "a\355\240\200b";
    bool result = true;
    const std::optional<std::string> message =
        ErrorOf([&] { return TextUtility::IsAnyCharacterRightToLeft(text); }, &result);
    ASSERT_TRUE(message.has_value());
    // The dump gives one hexadecimal number per decoded code point and one FFFD for each
    // ill-formed byte, hence three between 61 and 62. The offset in the inner error counts bytes
    // from zero, so the first bad byte, just after "a", is at 1.
    EXPECT_EQ(*message, "Exception in Right-To-Left text validation.\nOriginal string:\n" + text +
                            "\nHex string dump:\n61 FFFD FFFD FFFD 62\nInner exception:\n"
                            "Ill-formed UTF-8 sequence at byte offset 1.");
    // Only when errors are reported and not raised does the call return a value to check and leave
    // an entry in the log.
    if (!Halvern::Exceptions::ThrowsExceptions()) {
        EXPECT_FALSE(result);
        EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Error, "Exception has not been thrown! " + *message));
    }
}

TEST_F(TextUtilityTest, ARightToLeftLetterBeforeIllFormedBytesDecides)
{
    bool result = false;
    // The scan runs from the left and stops at the first right-to-left letter, here alef in bytes
    // 0 and 1, so the bad byte 0xFF after it is never decoded.
    EXPECT_FALSE(ErrorOf([] { return TextUtility::IsAnyCharacterRightToLeft("\xD7\x90\xFF"); }, &result));
    EXPECT_TRUE(result);
}

TEST_F(TextUtilityTest, APositionInsideACodePointOrPastTheEndIsReported)
{
    bool result = true;
    // Alef takes up bytes 1 and 2, so position 2 falls on its second byte, where no code point
    // begins.
    EXPECT_TRUE(ErrorOf([] { return TextUtility::IsCharacterRAndAlCat("a\xD7\x90", 2); }, &result));
    EXPECT_FALSE(result);
    result = true;
    // "ab" has the valid positions 0 and 1; a position equal to the length is already past the
    // end.
    const auto pastEnd = ErrorOf([] { return TextUtility::IsCharacterRAndAlCat("ab", 2); }, &result);
    ASSERT_TRUE(pastEnd.has_value());
    EXPECT_TRUE(pastEnd->ends_with("Position 2 is past the end of a text of 2 bytes.")) << *pastEnd;
    EXPECT_FALSE(result);
}

TEST_F(TextUtilityTest, AnEncodedReplacementCharacterIsWellFormed)
{
    bool result = true;
    // EF BF BD is U+FFFD written out properly. It is the same code point that stands for broken
    // bytes in the hex dump, so its mere presence must not be taken for a decoding error.
    EXPECT_FALSE(ErrorOf([] { return TextUtility::IsAnyCharacterRightToLeft("x\xEF\xBF\xBDy"); }, &result));
    EXPECT_FALSE(result);
}

}  // namespace
