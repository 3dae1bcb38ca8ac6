/*
 * Checks MD5 against known digests. One parameterised test takes each table row and hashes it
 * twice, as a std::string and as the vector of the same bytes, so both overloads must agree with
 * the expected lowercase hex text.
 */
#include "framework/core/utility/CryptographyUtility.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Halvern::Utility::CryptographyUtility;

struct DigestCase {
    const char* name;
    // A std::string and not a C string, because the last row holds a zero byte at its start: its
    // length, 3, is passed explicitly, and the test then hashes 00 FF 10.
    std::string text;
    const char* digest;
};

class CryptographyUtilityTest : public testing::TestWithParam<DigestCase> {};

TEST_P(CryptographyUtilityTest, TextAndItsBytesGiveTheKnownDigest)
{
    const std::string& text = GetParam().text;
    EXPECT_EQ(CryptographyUtility::MD5(text), GetParam().digest);
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    EXPECT_EQ(CryptographyUtility::MD5(bytes), GetParam().digest);
}

// Digests from RFC 1321 and from an independent tool on the same bytes.
INSTANTIATE_TEST_SUITE_P(
    Goldens, CryptographyUtilityTest,
    testing::Values(DigestCase{"Empty", "", "d41d8cd98f00b204e9800998ecf8427e"},
                    DigestCase{"Abc", "abc", "900150983cd24fb0d6963f7d28e17f72"},
                    DigestCase{"Sentence", "The quick brown fox jumps over the lazy dog",
                               "9e107d9d372bb6826bd81d3542a419d6"},
                    DigestCase{"NonAsciiAsUtf8", "Gr\303\274\303\237e", "49c5f675b49037b6044b803ac9d1a6d7"},
                    DigestCase{"ZeroAndHighBytes", std::string("\x00\xFF\x10", 3), "481e4551ec039aada760901cf52b1917"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
