/*
 * Checks how a URL or a configured key becomes a relative path inside the cache trees. A URL
 * yields a cleaned file name and a 32-bit hash, which together form the base path of a temporary
 * file. A key goes through CachePath instead, which repairs little: apart from dropping leading
 * slashes it returns the path as given or no value. The tests are tables of literal inputs and
 * results, and none of them touches the disk.
 */
#include "framework/services/assets/AssetsUtility.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

using Halvern::Assets::AssetsUtility;
using Halvern::Assets::CacheTree;

// Goldens of the platform's text hash on UTF-16 units; the bases must never change, or every cached creative is
// downloaded again after an update.
struct UrlCase {
    const char* name;
    const char* url;
    const char* base;
};

class UrlBaseTest : public testing::TestWithParam<UrlCase> {};

// The base path is "Temp/", the cleaned name, an underscore and the hash in decimal, without a
// file extension. The Image row gives banner and 1656238114; a URL that ends in a slash has an
// empty name, so just the underscore and the hash follow the folder.
TEST_P(UrlBaseTest, NameAndCodeAreStable)
{
    EXPECT_EQ(AssetsUtility::GetTemporaryCacheBasePath(GetParam().url), GetParam().base);
}

// The name starts after the last slash and ends at its last dot, so x.tar.gz gives x.tar, and a
// query behind the extension is cut off with it. The two bytes of the accented letter leave one
// underscore; the second one in that row is the separator.
INSTANTIATE_TEST_SUITE_P(
    Goldens, UrlBaseTest,
    testing::Values(UrlCase{"Empty", "", "Temp/_371857150"},
                    UrlCase{"Image", "http://cdn.test/ads/banner.png", "Temp/banner_1656238114"},
                    UrlCase{"EndsInSlash", "http://cdn.test/ads/", "Temp/_1296488773"},
                    UrlCase{"QueryAfterExtension", "https://cdn.test/v/clip.mp4?x=1", "Temp/clip_949754162"},
                    UrlCase{"OnlyLastExtension", "http://h/x.tar.gz", "Temp/x.tar_1639155859"},
                    UrlCase{"NonAscii", "http://h/\xC3\xA9.png", "Temp/__1438135845"},
                    UrlCase{"LowestHash", "http://cdn.test/ads/xyatlnu9nk", "Temp/xyatlnu9nk_-2147483648"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UrlHashTest, LowestHashKeepsItsSign)
{
    // The hash is signed, and -2147483648 has no positive counterpart in 32 bits, so an absolute
    // value would overflow. The minus sign stays and ends up in the file name.
    EXPECT_EQ(AssetsUtility::GetUrlHash("http://cdn.test/ads/xyatlnu9nk"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(AssetsUtility::GetUrlCode(""), "371857150");
}

TEST(UrlHashTest, IllFormedBytesHashAsReplacementCharacters)
{
    // Each bad byte is one U+FFFD unit, as the platform's strings hold them.
    EXPECT_EQ(AssetsUtility::GetUrlHash("http://h/\xFF\xFE"),
              AssetsUtility::GetUrlHash("http://h/\xEF\xBF\xBD\xEF\xBF\xBD"));
    // The number of bad bytes counts: one gives one unit and two give two, so these texts differ.
    EXPECT_NE(AssetsUtility::GetUrlHash("http://h/\xFF"), AssetsUtility::GetUrlHash("http://h/\xFF\xFE"));
}

struct NameCase {
    const char* name;
    std::string url;
    std::string expected;
};

class UrlNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(UrlNameTest, IsSanitizedAndCapped)
{
    EXPECT_EQ(AssetsUtility::GetUrlName(GetParam().url), GetParam().expected);
}

// A replaced character leaves one underscore whatever its byte length, so the four bytes of the
// emoji become one. Percent escapes are not decoded; just their % is replaced. The cap cuts 100
// letters to 64.
INSTANTIATE_TEST_SUITE_P(Table, UrlNameTest,
                         testing::Values(NameCase{"Plain", "http://h/a-b_c.png", "a-b_c"},
                                         NameCase{"Backslashes", "http://h/a\\..\\b.png", "a_.._b"},
                                         NameCase{"Controls", "http://h/a\tb\nc.png", "a_b_c"},
                                         NameCase{"Escapes", "http://h/a%2F..%2Fb.png", "a_2F.._2Fb"},
                                         NameCase{"Emoji", "http://h/\xF0\x9F\x98\x80x.gif", "_x"},
                                         NameCase{"NoSlash", "banner.png", "banner"},
                                         NameCase{"Capped", "http://h/" + std::string(100, 'a') + ".png",
                                                  std::string(64, 'a')}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PathCase {
    const char* name;
    CacheTree tree;
    std::string first;
    std::string second;  // empty: one segment
    std::optional<std::string> expected;
};

class CachePathTest : public testing::TestWithParam<PathCase> {};

TEST_P(CachePathTest, StaysInsideItsTree)
{
    const PathCase& row = GetParam();
    // An empty second field selects the one-segment call, so a row cannot pass an empty second
    // segment.
    const std::optional<std::string> path = row.second.empty()
                                                ? AssetsUtility::CachePath(row.tree, {row.first})
                                                : AssetsUtility::CachePath(row.tree, {row.first, row.second});
    EXPECT_EQ(path, row.expected);
}

constexpr CacheTree kBundles = CacheTree::AssetBundles;

// Slashes before the first segment are dropped, but an empty part further on refuses the key: the
// last one in icons/, the middle one when /low follows icons. The refused control characters
// include 0x7F and U+0085, which takes two bytes in UTF-8.
INSTANTIATE_TEST_SUITE_P(Table, CachePathTest,
                         testing::Values(PathCase{"Variant", kBundles, "icons", "low", "AssetBundles/icons/low"},
                                         PathCase{"LeadingSlashes", kBundles, "//icons/x.bundle", "",
                                                  "AssetBundles/icons/x.bundle"},
                                         PathCase{"Temp", CacheTree::Temp, "banner_1", "", "Temp/banner_1"},
                                         PathCase{"Empty", kBundles, "", "", std::nullopt},
                                         PathCase{"EmptyVariantPart", kBundles, "icons", "/low", std::nullopt},
                                         PathCase{"TrailingSlash", kBundles, "icons/", "", std::nullopt},
                                         PathCase{"Dot", kBundles, "icons/./low", "", std::nullopt},
                                         PathCase{"Parent", kBundles, "icons", "../../../etc", std::nullopt},
                                         PathCase{"ParentAtStart", kBundles, "../Temp/x", "", std::nullopt},
                                         PathCase{"Backslash", kBundles, "icons\\..\\x", "", std::nullopt},
                                         PathCase{"Control", kBundles, "ic\x01ons", "", std::nullopt},
                                         PathCase{"Delete", kBundles, "icons\x7F", "", std::nullopt},
                                         PathCase{"NextLine", kBundles, "icons\xC2\x85", "", std::nullopt},
                                         PathCase{"Drive", kBundles, "C:/Windows", "", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
