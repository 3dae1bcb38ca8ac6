/*
 * Checks that the filter hides an ad when the app it promotes is installed, by asking a fake
 * package manager that records its queries.
 */
#include "monetization/crosspromo/LocalAdFilter.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/android/FakePackageManager.h"
#include "device/android/PackageManager.h"
#include "tests/support/TestEngine.h"

namespace {

using Halvern::CrossPromo::AdFilterArgs;
using Halvern::CrossPromo::LocalAdFilter;

struct FilterCase {
    const char* name;
    bool installed;
    bool failing;
    bool shown;
};

class LocalAdFilterTest : public testing::TestWithParam<FilterCase> {
protected:
    // The members are built before this body runs, so `filter` exists before the fake is in place.
    // Its queries reach the fake only because it looks the manager up later, when asked.
    LocalAdFilterTest() { Device::Android::PackageManager::Set(packages); }

    Engine::TestEngine engine;
    std::shared_ptr<Device::Android::FakePackageManager> packages =
        std::make_shared<Device::Android::FakePackageManager>();
    LocalAdFilter filter;
};

TEST_P(LocalAdFilterTest, InstalledAppsAreHidden)
{
    // An unrelated installed app, so that a filter which merely noticed some installed package
    // would fail the "NotInstalled" row.
    packages->Install("com.drosk.Other");
    if (GetParam().installed) packages->Install("com.drosk.Tidebound");
    packages->SetFailing(GetParam().failing);
    AdFilterArgs args;
    args.bundleId = "com.drosk.Tidebound";
    args.numericId = "com.drosk.Tidebound";
    args.name = "Tidebound";
    EXPECT_EQ(filter.CanShowAd(args), GetParam().shown);
    EXPECT_EQ(filter.CanShowAd(args), GetParam().shown);  // asked anew each time
    // Two calls must leave two queries; a remembered answer would leave one.
    EXPECT_EQ(packages->Queries(), (std::vector<std::string>{"com.drosk.Tidebound", "com.drosk.Tidebound"}));
}

// In the last row the app is installed but the query fails, and the ad is still shown: an unknown
// state counts as not installed.
INSTANTIATE_TEST_SUITE_P(Cases, LocalAdFilterTest,
                         testing::Values(FilterCase{"NotInstalled", false, false, true},
                                         FilterCase{"Installed", true, false, false},
                                         FilterCase{"QueryThrows", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
