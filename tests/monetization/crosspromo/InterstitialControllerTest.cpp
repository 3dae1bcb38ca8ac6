/*
 * Checks how the interstitial controller turns web view events into ad events, impressions, clicks
 * and log lines. The fixture takes one ad and shows it before each test, so every test starts with
 * two web view calls already recorded. From there a test either delivers events under the ad's id,
 * as the page would, or calls the ad directly, as the game would. Closing the ad is the turning
 * point: later events for the same id find no ad and leave only a warning.
 */
#include "monetization/crosspromo/InterstitialController.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "monetization/crosspromo/Interstitial.h"
#include "tests/monetization/crosspromo/CrossPromoTestSupport.h"
#include "tests/monetization/crosspromo/FakeAssetsService.h"
#include "tests/monetization/crosspromo/WebViewUnitTest.h"

namespace {

using CrossPromoTests::FakeAssetsService;
using Engine::LogType;
using Halvern::CrossPromo::Interstitial;
using Halvern::CrossPromo::InterstitialController;
using Strings = std::vector<std::string>;

class InterstitialControllerTest : public CrossPromoTests::WebViewUnitTest<InterstitialController> {
protected:
    void SetUp() override
    {
        ad = Get();
        // A fatal failure in the set-up makes the framework skip the test body, so the tests can
        // use `ad` without checking it for null.
        ASSERT_NE(ad, nullptr);
        ad->Show();
        id = ad->Identifier();
    }

    std::shared_ptr<Interstitial> ad;
    std::string id;
};

TEST_F(InterstitialControllerTest, ShowShowsThePageBeforeItListens)
{
    EXPECT_EQ(Methods(), (Strings{"ShowInterstitial", "SetAdEventListener"}));
    const std::string content = R"({"$asset_path_0$":")" + FakeAssetsService::LocalPathOf(kFirstVideo) + R"("})";
    const auto shows = CallsOf("ShowInterstitial");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].adId, id);
    EXPECT_EQ(shows[0].hostPath, FakeAssetsService::LocalPathOf(kHostPage));
    EXPECT_EQ(shows[0].displayContent, content);
    EXPECT_TRUE(engine.Log().Contains(LogType::Log, "[CP] Show interstitial with id " + id + ".\nHost asset " +
                                                        FakeAssetsService::LocalPathOf(kHostPage) +
                                                        "\nContents:" + content));
}

TEST_F(InterstitialControllerTest, ASecondHiddenOnlyWarns)
{
    Deliver(id, "shown", "true");
    Deliver(id, "hidden");
    // The first close disposes of the ad and takes it off the controller's active list, which is
    // why the second one finds nothing to act on.
    EXPECT_TRUE(ad->IsDisposed());
    EXPECT_EQ(controller.ActiveAdCount(), 0u);
    Deliver(id, "hidden");
    EXPECT_EQ(events, (Strings{"Shown", "Hidden"}));
    EXPECT_EQ(engine.Log().Messages(LogType::Warning),
              Strings{"Received a 'hidden' event for interstitial which is no longer available."});
}

TEST_F(InterstitialControllerTest, AClickAfterTheCloseRunsNoClickTarget)
{
    Deliver(id, "shown", "true");
    Deliver(id, "click");
    EXPECT_EQ(host.clicks, 1);
    Deliver(id, "hidden");
    Deliver(id, "click");
    EXPECT_EQ(host.clicks, 1);
    // The log words differ from the event ids: "click" is reported as 'clicked', and "shown"
    // further down as 'executed'. Code that searches the log must use these words.
    EXPECT_EQ(engine.Log().Messages(LogType::Warning),
              Strings{"Received a 'clicked' event for interstitial which is no longer available."});
    Deliver(id, "shown", "true");
    // Only the newest warning is compared, because the late click has already left one.
    EXPECT_EQ(engine.Log().Messages(LogType::Warning).back(),
              "Received an 'executed' event for interstitial which is no longer available.");
}

TEST_F(InterstitialControllerTest, ImpressAfterTheShownSuccessTakesNoSecondImpression)
{
    // The capitals are deliberate: the flag is read without regard to case. The success event has
    // already taken the impression, so the explicit call after it must add nothing to the list.
    Deliver(id, "shown", "TRUE");
    ad->Impress();
    EXPECT_EQ(host.impressions, Strings{kFirstVideo});
    EXPECT_EQ(events, Strings{"Shown"});
}

TEST_F(InterstitialControllerTest, AShowThatFailsTakesNoImpression)
{
    Deliver(id, "shown", "false");
    EXPECT_EQ(events, Strings{"ShowFailed"});
    EXPECT_TRUE(host.impressions.empty());
    EXPECT_FALSE(ad->IsDisposed());  // only the close ends it
}

TEST_F(InterstitialControllerTest, AnUnknownEventNamesTheInterstitialItsIdAndTheData)
{
    Deliver(id, "OnAdHidden", "true");  // the rewarded ad's other close name means nothing here
    EXPECT_EQ(engine.Log().Messages(LogType::Error),
              Strings{"[CP] Unrecognized ad event OnAdHidden for interstitial with id " + id + " and data: true"});
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(ad->IsDisposed());
}

TEST_F(InterstitialControllerTest, HideFromTheGameEndsTheAdWithoutTheWebView)
{
    // The ad raises its own close event and disposes of itself at once, without waiting for a
    // "hidden" event from the page.
    ad->Hide();
    EXPECT_EQ(events, Strings{"Hidden"});
    EXPECT_TRUE(ad->IsDisposed());
    EXPECT_EQ(Methods().size(), 2u);  // the show's two calls only
}

TEST_F(InterstitialControllerTest, ADisposedAdShowsNothingAndTheErrorStaysInTheShow)
{
    ad->Destroy();
    {
        // The switch lasts as long as its scope, and the braces end the first setting before the
        // second begins. With it on, the error is logged as an exception; with it off, as an error
        // line with a prefix. In neither case does it leave `Show`, as the test catches nothing
        // and an escaping exception would fail it.
        const CrossPromoTests::ExceptionsSwitch raised(true);
        ad->Show();
    }
    {
        const CrossPromoTests::ExceptionsSwitch reported(false);
        ad->Show();
    }
    // Still the two calls from the set-up: neither attempt on the disposed ad reached the web
    // view.
    EXPECT_EQ(Methods().size(), 2u);
    EXPECT_EQ(engine.Log().Messages(LogType::Exception), Strings{Interstitial::kDisposedMessage});
    EXPECT_EQ(engine.Log().Messages(LogType::Error),
              Strings{std::string("Exception has not been thrown! ") + Interstitial::kDisposedMessage});
}

}  // namespace
