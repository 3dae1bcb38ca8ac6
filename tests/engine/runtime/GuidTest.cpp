/*
 * Checks Guid generation, parsing, text and ordering. The canonical text has 32 hex digits in
 * groups of 8-4-4-4-12, and it is the one form the parser takes, in either letter case. Bytes are
 * stored in the order of the text, which makes comparing values agree with comparing strings.
 */
#include "engine/runtime/Guid.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unordered_set>

namespace {

using Engine::Guid;

TEST(GuidTest, NewGuidIsVersionFourInLowerCaseGroups)
{
    const std::string text = Guid::NewGuid().ToString();
    // Fatal on a wrong length, because the checks below index up to position 23 and beyond.
    ASSERT_EQ(text.size(), 36u);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The hyphens follow the groups of 8, 4, 4 and 4 digits: 8, then 8 + 5 = 13, 18 and 23.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            EXPECT_EQ(text[i], '-') << text;
        } else {
            EXPECT_TRUE((text[i] >= '0' && text[i] <= '9') || (text[i] >= 'a' && text[i] <= 'f')) << text;
        }
    }
    EXPECT_EQ(text[14], '4') << text;                                          // version
    // The top two bits of this digit are fixed at binary 10, which leaves the values 8 to b.
    EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;  // RFC 4122 variant
}

TEST(GuidTest, NewGuidsAreDistinctAndHashApart)
{
    std::unordered_set<Guid> seen;
    for (int i = 0; i < 1000; ++i) {
        // The second part of the insert result is false when the value was already in the set.
        EXPECT_TRUE(seen.insert(Guid::NewGuid()).second);
    }
    EXPECT_FALSE(seen.contains(Guid::Empty()));
}

TEST(GuidTest, ParsesEitherCaseAndWritesLowerCase)
{
    const std::optional<Guid> guid = Guid::TryParse("0123ABCD-89ef-4a5B-8c6D-0123456789AF");
    ASSERT_TRUE(guid.has_value());
    EXPECT_EQ(guid->ToString(), "0123abcd-89ef-4a5b-8c6d-0123456789af");
    // The first and last bytes match the first and last digit pairs, so no group is byte-swapped.
    EXPECT_EQ(guid->Bytes()[0], 0x01);
    EXPECT_EQ(guid->Bytes()[15], 0xAF);
    EXPECT_EQ(Guid::TryParse(guid->ToString()), guid);
    EXPECT_EQ(Guid::Empty().ToString(), "00000000-0000-0000-0000-000000000000");
}

TEST(GuidTest, RejectsOtherForms)
{
    // The row with a shifted hyphen still has 36 characters, so checking the length alone would
    // let it through.
    for (const char* bad : {"", "0123abcd89ef4a5b8c6d0123456789af", "{0123abcd-89ef-4a5b-8c6d-0123456789af}",
                            " 0123abcd-89ef-4a5b-8c6d-0123456789af", "0123abcd-89ef-4a5b-8c6d-0123456789ag",
                            "0123abcd-89ef-4a5b-8c6d0-123456789af", "0123abcd-89ef-4a5b-8c6d-0123456789a"}) {
        EXPECT_EQ(Guid::TryParse(bad), std::nullopt) << bad;
    }
}

TEST(GuidTest, OrdersLikeItsText)
{
    // The two differ in their last bytes, 00 ff against 01 00. A comparison starting from the
    // final byte would order them the other way.
    const Guid low = *Guid::TryParse("00000000-0000-0000-0000-0000000000ff");
    const Guid high = *Guid::TryParse("00000000-0000-0000-0000-000000000100");
    EXPECT_LT(low, high);
    EXPECT_LT(low.ToString(), high.ToString());
    EXPECT_LT(Guid::Empty(), low);
}

}  // namespace
