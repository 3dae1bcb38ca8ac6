/*
 * Tests the controller that turns waterfall entries into ads. `SetWaterfallsData` gives it the
 * entries, the host's download manager fetches their files, and `GetAdForPlacement` builds an ad
 * from the creative at the front of that placement's queue. Asking does not move the queue;
 * `AdvanceQueue` does. All files are marked as cached before the data is set, so a creative is
 * ready as soon as its entry is known.
 */
#include "monetization/crosspromo/BasicAdUnitController.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "monetization/crosspromo/BasicAd.h"
#include "tests/monetization/crosspromo/QueueTestHost.h"
#include "tests/support/TestEngine.h"

namespace {

using CrossPromoTests::Entry;
using CrossPromoTests::FakeAssetsService;
using Halvern::CrossPromo::AdUnit;
using Halvern::CrossPromo::BasicAd;
using Halvern::CrossPromo::BasicAdUnitController;

// The fixture builds no controller, because the unit differs from test to test and decides whether
// a host page is required.
class BasicAdUnitControllerTest : public testing::Test {
protected:
    BasicAdUnitControllerTest()
    {
        // A cached file lands inside the queue call, so the tests need no step or wait between
        // setting the data and asking for an ad.
        for (const char* url : {"https://cdn.test/a.mp4", "https://cdn.test/b.mp4", "https://cdn.test/host.html"})
            host.assets->MarkCached(url);
    }

    std::shared_ptr<BasicAd> Get(BasicAdUnitController& controller, const std::string& placement = "default")
    {
        // The cast gives access to what only `BasicAd` offers, such as its info and paths. It
        // yields null both for no ad and for an ad of another class.
        return std::dynamic_pointer_cast<BasicAd>(controller.GetAdForPlacement(placement));
    }

    Engine::TestEngine engine;
    CrossPromoTests::QueueTestHost host;
};

TEST_F(BasicAdUnitControllerTest, HandsOutTheReadyCreativeWithWhatItKnowsOfIt)
{
    BasicAdUnitController controller(AdUnit::Interstitial, host);
    auto entry = Entry("com.drosk.Tidebound", "https://cdn.test/a.mp4", "https://cdn.test/host.html", "shop");
    entry.impressionUrl = "https://ads.test/impression/7";
    entry.mediaType = "video";
    entry.appStoreProductPageId = "page-7";
    entry.alternativeClickUrl = "https://tidebound.example/";
    controller.SetWaterfallsData({entry});

    const std::shared_ptr<BasicAd> ad = Get(controller, "shop");
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->Unit(), AdUnit::Interstitial);
    EXPECT_EQ(ad->LocalContentAssetUrl(), FakeAssetsService::LocalPathOf("https://cdn.test/a.mp4"));
    EXPECT_EQ(ad->LocalHostAssetUrl(), FakeAssetsService::LocalPathOf("https://cdn.test/host.html"));
    const auto& info = ad->Info();
    EXPECT_EQ(info.placementIdentifier, "shop");
    // The creative's identity is its remote content address, not the local path it was downloaded
    // to.
    EXPECT_EQ(info.creationId, "https://cdn.test/a.mp4");
    EXPECT_EQ(info.promotedAppId, "com.drosk.Tidebound");
    EXPECT_EQ(info.promotedAppName, "App com.drosk.Tidebound");
    EXPECT_EQ(info.clickTrackingUrl, "https://ads.test/click/com.drosk.Tidebound");
    EXPECT_EQ(info.impressionTrackingUrl, "https://ads.test/impression/7");
    EXPECT_EQ(info.promotedMediaType, "video");
    EXPECT_EQ(info.appStoreProductPageId, "page-7");
    EXPECT_EQ(info.alternativeClickUrl, "https://tidebound.example/");

    const std::shared_ptr<BasicAd> again = Get(controller, "shop");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, ad);  // every request gets an ad object of its own
    // The only entry belongs to "shop". Queues are kept per placement, so "default" has nothing to
    // hand out.
    EXPECT_EQ(Get(controller, "default"), nullptr);
}

TEST_F(BasicAdUnitControllerTest, OnlyTheSquareGoesWithoutAHostPage)
{
    BasicAdUnitController square(AdUnit::EmbeddedSquare, host);
    BasicAdUnitController banner(AdUnit::Banner, host);
    square.SetWaterfallsData({Entry("com.drosk.A", "https://cdn.test/a.mp4")});
    // Both controllers get the same entry without a host page. The file is cached for both, so the
    // missing page alone makes the difference: the square serves its creative, the banner gives
    // null.
    banner.SetWaterfallsData({Entry("com.drosk.A", "https://cdn.test/a.mp4")});
    EXPECT_NE(Get(square), nullptr);
    EXPECT_EQ(Get(banner), nullptr);
}

TEST_F(BasicAdUnitControllerTest, ImpressionMovesTheQueueToTheNextCreative)
{
    BasicAdUnitController controller(AdUnit::EmbeddedSquare, host);
    // Set before the data arrives. With two ads in advance, the creative of the second entry can
    // be prepared while the first is still in front.
    host.configurations[AdUnit::EmbeddedSquare]->adsDownloadedInAdvance = 2;
    controller.SetWaterfallsData(
        {Entry("com.drosk.A", "https://cdn.test/a.mp4"), Entry("com.drosk.B", "https://cdn.test/b.mp4")});
    const std::shared_ptr<BasicAd> first = Get(controller);
    ASSERT_NE(first, nullptr);
    // The entries are served in the order given, so A comes first.
    EXPECT_EQ(first->Info().promotedAppId, "com.drosk.A");
    controller.AdvanceQueue("default");  // what the service does for the impression
    const std::shared_ptr<BasicAd> second = Get(controller);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Info().promotedAppId, "com.drosk.B");
}

}  // namespace
