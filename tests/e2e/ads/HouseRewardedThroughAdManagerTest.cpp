#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/android/WebViewAdKind.h"
#include "game/foundation/ads/AdManager.h"
#include "game/foundation/ads/AdVariantReference.h"
#include "monetization/crosspromo/AdUnit.h"
#include "monetization/publisher_sdk/BannerMechanism.h"
#include "monetization/publisher_sdk/LxSDK.h"
#include "tests/e2e/ads/AdsRun.h"

// A rewarded video the game asks for through its ad layer, served by a house ad: AdManager.ShowRewarded ->
// LxSDK.ShowRewarded -> the rewarded mechanism's house ad in the web view -> VideoSuccessEvent -> the game's
// callback with true; the banner makes way for the page and comes back after it.

namespace {

using Device::Android::WebViewAdKind;
using Drosk::Ads::AdManager;
using Lx::BannerMechanism;
using Lx::LxSDK;
using Strings = std::vector<std::string>;

TEST(HouseRewardedThroughAdManager, TheHouseVideoPaysTheGamesCallbackAndTheBannerComesBack)
{
    E2e::AdsRun run;
    ASSERT_TRUE(run.Launch());
    AdManager::SetupPMEvents();
    AdManager::ShowBanner();
    run.network->BannerLoaded.Raise();  // the network's bottom strip is up
    run.world.engine.Step();
    ASSERT_TRUE(BannerMechanism::BannerOnScreen());
    ASSERT_EQ(run.network->bannerHides, 0);
    const int bannerDisplays = run.network->bannerDisplays;

    // The network has no video; the house ads count as ready from the start and one is prepared at the load.
    run.houseAds.Deliver(Halvern::CrossPromo::AdUnit::Rewarded, 2);
    run.LoadRemote({{"CpRewardedPossibleFirst", "TRUE"}, {"TovixRewardedInterval", "1"}});
    const Drosk::Ads::AdVariantReference wheel("RV_WHEEL_SPIN");
    ASSERT_TRUE(AdManager::IsRewardedAvailable(wheel, ""));

    Strings seen;
    AdManager::ShowRewarded(
        wheel, [&seen](bool watched) { seen.push_back(std::string("callback ") + (watched ? "true" : "false")); }, "",
        [&seen] { seen.emplace_back("started"); });
    ASSERT_EQ(run.houseAds.Shows(WebViewAdKind::Rewarded).size(), 1u);
    EXPECT_FALSE(BannerMechanism::BannerOnScreen());  // the page covers the screen, the banner made way
    EXPECT_EQ(run.network->bannerHides, 1);
    EXPECT_TRUE(seen.empty());

    ASSERT_TRUE(run.houseAds.Answer(WebViewAdKind::Rewarded, "shown", "true"));
    run.world.engine.Step();
    EXPECT_EQ(seen, Strings{"started"});
    EXPECT_TRUE(AdManager::isWatchingAd());

    ASSERT_TRUE(run.houseAds.Answer(WebViewAdKind::Rewarded, "hidden", "true"));  // watched to its end
    run.world.engine.Step();
    EXPECT_EQ(seen, (Strings{"started", "callback true"}));
    EXPECT_FALSE(AdManager::isWatchingAd());
    EXPECT_TRUE(BannerMechanism::BannerOnScreen());
    EXPECT_EQ(run.network->bannerDisplays, bannerDisplays + 1);
    EXPECT_EQ(run.houseAds.impressions, Strings{"Rewarded:com.drosk.House1"});
}

}  // namespace
