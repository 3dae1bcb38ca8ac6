/*
 * Checks how a sheet name is turned into the GUID at the same position of a second, parallel list,
 * including names that are absent and lists of different lengths.
 */
#include "framework/core/config/GoogleSheetsCache.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Halvern::Config::GoogleSheetsCache;

struct SheetCase {
    const char* name;
    std::vector<std::string> names;
    std::vector<std::string> guids;
    const char* preferred;
    const char* guid;
};

class GoogleSheetsCacheTest : public testing::TestWithParam<SheetCase> {};

TEST_P(GoogleSheetsCacheTest, PreferredSheetGuidFollowsTheFirstMatchingName)
{
    GoogleSheetsCache cache;
    cache.sheetsNames = GetParam().names;
    cache.sheetsGuids = GetParam().guids;
    cache.preferredSheet = GetParam().preferred;
    EXPECT_EQ(cache.PreferredSheetGuid(), GetParam().guid);
}

// In "FirstMatch" the name "b" stands at positions 1 and 2, and position 1 wins, which gives "2".
// In "GuidListTooShort" it stands at position 1 too, but there is just one GUID, so the answer is
// empty text instead of a read past the end.
INSTANTIATE_TEST_SUITE_P(Table, GoogleSheetsCacheTest,
                         testing::Values(SheetCase{"FirstMatch", {"a", "b", "b"}, {"1", "2", "3"}, "b", "2"},
                                         SheetCase{"NoMatch", {"a"}, {"1"}, "z", ""},
                                         SheetCase{"GuidListTooShort", {"a", "b"}, {"1"}, "b", ""},
                                         SheetCase{"NoLists", {}, {}, "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
