/*
 * Checks conversion among UTF-8, UTF-16 and UTF-32, above all what happens to ill-formed input: it
 * is replaced by U+FFFD and decoding goes on. Each table row runs through the whole-string
 * conversion, the validity check and the stepwise decoder, so the three cannot drift apart. The
 * later tests cover round trips, lone surrogates and the decoder's behaviour at the end of the
 * text.
 */
#include "engine/runtime/Utf.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::Utf;

struct Utf8Case {
    const char* name;
    // Built from a literal, so a row containing a zero byte would be cut off there.
    std::string bytes;
    std::u32string decoded;
    // Stated separately because the decoded text cannot tell: a correctly encoded U+FFFD decodes
    // to the same character as a bad byte.
    bool valid;
};

class Utf8Decoding : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decoding, ReplacesEachIllFormedSubsequence)
{
    const Utf8Case& row = GetParam();
    EXPECT_EQ(Utf::Utf8ToUtf32(row.bytes), row.decoded);
    EXPECT_EQ(Utf::IsValidUtf8(row.bytes), row.valid);

    // The decoder walks the same code points and ends exactly at the end of the text.
    std::u32string walked;
    std::size_t offset = 0;
    while (offset < row.bytes.size()) {
        // Advances offset by reference. It must move even on a bad byte, or this loop would never
        // end.
        walked += Utf::DecodeUtf8(row.bytes, offset);
    }
    EXPECT_EQ(walked, row.decoded);
    EXPECT_EQ(offset, row.bytes.size());
}

constexpr char32_t kBad = Utf::kReplacementCharacter;

// A sequence cut short counts as one error: E2 82 at the end gives one replacement. A second byte
// outside the range its lead allows is not part of that sequence, so E0 80 AF gives three. When
// adding rows, note that a letter from a to f right after a hex escape would be read as part of
// the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decoding,
    testing::Values(Utf8Case{"Ascii", "az", U"az", true}, Utf8Case{"TwoBytes", "\xC3\xA9", U"\u00e9", true},
                    Utf8Case{"ThreeBytes", "\xE2\x82\xAC", U"\u20ac", true},
                    Utf8Case{"FourBytes", "\xF0\x9F\x83\x8F", U"\U0001F0CF", true},
                    Utf8Case{"Highest", "\xF4\x8F\xBF\xBF", U"\U0010FFFF", true}, Utf8Case{"Empty", "", U"", true},
                    Utf8Case{"TruncatedAtEnd", "a\xE2\x82", {U'a', kBad}, false},
                    Utf8Case{"TruncatedBeforeAscii", "\xF0\x9F\x83z", {kBad, U'z'}, false},
                    Utf8Case{"LoneContinuation", "\x80x", {kBad, U'x'}, false},
                    Utf8Case{"OverlongTwoBytes", "\xC0\x80", {kBad, kBad}, false},
                    Utf8Case{"OverlongThreeBytes", "\xE0\x80\xAF", {kBad, kBad, kBad}, false},
                    Utf8Case{"OverlongFourBytes", "\xF0\x8F\xBF\xBF", {kBad, kBad, kBad, kBad}, false},
                    Utf8Case{"EncodedSurrogate", "\xED\xA0\x80", {kBad, kBad, kBad}, false},
                    Utf8Case{"AboveMaxCodePoint", "\xF4\x90\x80\x80", {kBad, kBad, kBad, kBad}, false},
                    Utf8Case{"LeadBeyondRange", "\xF5\x80", {kBad, kBad}, false},
                    Utf8Case{"ByteFF", "\xFF", {kBad}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UtfTest, ConvertsBetweenEncodings)
{
    // Holds characters of one, two, three and four bytes; the last one needs a surrogate pair in
    // UTF-16.
    const std::string text = "K\xC3\xA4rte \xE2\x82\xAC \xF0\x9F\x83\x8F";
    const std::u16string utf16 = Utf::Utf8ToUtf16(text);
    EXPECT_EQ(utf16, u"K\u00e4rte \u20ac \U0001F0CF");
    EXPECT_EQ(Utf::Utf16ToUtf8(utf16), text);
    EXPECT_EQ(Utf::Utf32ToUtf8(Utf::Utf8ToUtf32(text)), text);
}

TEST(UtfTest, LoneSurrogatesAndInvalidCodePointsBecomeReplacement)
{
    const std::string replacement = "\xEF\xBF\xBD";
    EXPECT_EQ(Utf::Utf16ToUtf8(std::u16string{u'a', char16_t{0xD83C}}), "a" + replacement);  // high at the end
    EXPECT_EQ(Utf::Utf16ToUtf8(std::u16string{char16_t{0xDCCF}, u'b'}), replacement + "b");  // low first
    // The first high surrogate is unpaired, but the second must not be swallowed with it: D83C
    // DCCF still forms U+1F0CF.
    EXPECT_EQ(Utf::Utf16ToUtf8(std::u16string{char16_t{0xD83C}, char16_t{0xD83C}, char16_t{0xDCCF}}),
              replacement + "\xF0\x9F\x83\x8F");
    EXPECT_EQ(Utf::Utf32ToUtf8(std::u32string{char32_t{0x110000}, char32_t{0xDFFF}, U'c'}),
              replacement + replacement + "c");
    // Three bytes give three replacements, the same count as in UTF-32.
    EXPECT_EQ(Utf::Utf8ToUtf16("\xED\xA0\x80"), std::u16string(3, u'\uFFFD'));
}

TEST(UtfTest, DecoderAtTheEndDoesNotMove)
{
    std::size_t offset = 2;
    // The returned value looks just like that of a bad byte, so callers must compare the offset
    // with the size to detect the end.
    EXPECT_EQ(Utf::DecodeUtf8("ab", offset), Utf::kReplacementCharacter);
    EXPECT_EQ(offset, 2u);
}

}  // namespace
