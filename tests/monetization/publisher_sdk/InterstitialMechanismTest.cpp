/*
 * Drives the interstitial mechanism between a fake mediation provider and the house ads, and
 * checks who fills a request, when an interstitial counts as ready and how the banner returns. A
 * test typically sets up the providers, loads remote settings, requests an ad, plays the web
 * view's answer and runs a frame. `Take` then hands over the events since the last call, so a
 * forgotten `Take` shifts events into the next check. The "LateUpdate" entry among them separates
 * what happens during a frame from what happens at its end.
 */
#include "monetization/publisher_sdk/InterstitialMechanism.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "device/android/WebViewAdKind.h"
#include "monetization/crosspromo/AdUnit.h"
#include "monetization/publisher_sdk/BannerMechanism.h"
#include "monetization/publisher_sdk/LxSDK.h"
#include "tests/monetization/publisher_sdk/MechanismWorld.h"

namespace {

using Device::Android::WebViewAdKind;
using Halvern::CrossPromo::AdUnit;
using Lx::BannerMechanism;
using Lx::LxSDK;
using LxTests::MechanismWorld;
using Strings = std::vector<std::string>;

constexpr const char* kPlacement = "I_TRADE";

class InterstitialMechanismTest : public testing::Test {
protected:
    InterstitialMechanismTest() = default;
    // Lets a derived fixture choose the local settings, which have to be there when the world is
    // built.
    explicit InterstitialMechanismTest(const LxTests::Settings& local) : ads(local) {}

    // Ask for an interstitial and run the frame; return what it was: "M" mediated, "H" house (closed before the next
    // request), "F" failed.
    std::string Show()
    {
        LxTests::FakeAdsProvider& provider = *ads.provider;
        // The records of both sides keep growing over a test, so only the difference from these
        // counts tells who took this request.
        const std::size_t mediated = provider.calls.size();
        const std::size_t house = ads.houseAds.Shows(WebViewAdKind::Interstitial).size();
        ads.interstitial->ShowInterstitial(kPlacement);
        ads.Frame();
        const Strings events = ads.Take();
        // Any new provider call counts as mediated. Readiness queries do not disturb this, because
        // the fake answers them without recording them.
        if (provider.calls.size() > mediated) return "M";
        if (ads.houseAds.Shows(WebViewAdKind::Interstitial).size() > house) {
            // Closes the house ad so that the next request starts with no interstitial on screen;
            // the events of the close are taken and thrown away.
            EXPECT_TRUE(ads.houseAds.Answer(WebViewAdKind::Interstitial, "hidden"));
            ads.Frame();
            ads.Take();
            return "H";
        }
        // The order matters: a failure is expected after "LateUpdate". Anything else gives "?",
        // which no row expects, so the comparison in the test fails.
        return events == Strings{"LateUpdate", "InterstitialFail"} ? "F" : "?";
    }
    // Start the ads with the banner on screen: the SDK's ads start has begun and the banner mechanism has the provider.
    void ShowTheBanner()
    {
        ads.StartAds();
        LxSDK::ReportInitializationStarted();
        // The provider has to be set before the banner is asked for, as the banner mechanism shows
        // it through that provider.
        BannerMechanism::Instance()->SetAdsProvider(ads.provider);
        LxSDK::ShowBanner();
        ASSERT_TRUE(BannerMechanism::BannerOnScreen());
    }

    MechanismWorld ads;
};

/* THE INTERVAL */

struct IntervalCase {
    const char* name;
    // Kept as text because remote settings arrive as strings; the test passes it on unparsed.
    const char* interval;
    bool provider;         // the ads have started
    bool mediationReady;   // the mediation has an interstitial ready, every time
    bool houseAds;         // the house unit has creatives
    // Its length also sets how many requests are made: "MHMH" makes four.
    const char* expected;  // per request: "M", "H" or "F"
};

// Takes the parameter through the bare interface, because `TestWithParam` would bring in a second
// `testing::Test` base beside the fixture's own.
class InterstitialIntervalTest : public InterstitialMechanismTest, public testing::WithParamInterface<IntervalCase> {};

TEST_P(InterstitialIntervalTest, HouseInterstitialsComeInByTheInterval)
{
    const IntervalCase& row = GetParam();
    if (row.provider) ads.StartAds();
    ads.provider->interstitialReady = row.mediationReady;
    // Four creatives are more than the longest run of house turns in the table, the three of
    // "HHH".
    if (row.houseAds) ads.houseAds.Deliver(AdUnit::Interstitial, 4);
    ads.LoadRemote({{"TovixInterstitialInterval", row.interval}});
    std::string shown;
    for (std::size_t i = 0; i < std::string_view(row.expected).size(); ++i)
        shown += Show();
    EXPECT_EQ(shown, row.expected);
}

// With 2 the second and fourth requests go to the house ads, with 1 all do, and a turn without
// creatives goes back to the mediation. With 0 a house ad steps in when the mediation has none,
// even before the ads start. A negative interval rules that out: the row "FF" fails twice although
// creatives are there.
INSTANTIATE_TEST_SUITE_P(Cases, InterstitialIntervalTest,
                         testing::Values(IntervalCase{"EverySecond", "2", true, true, true, "MHMH"},
                                         IntervalCase{"EveryRequest", "1", true, true, true, "HHH"},
                                         IntervalCase{"TheTurnWithoutHouseAds", "2", true, true, false, "MMM"},
                                         IntervalCase{"ZeroFallsBackToHouse", "0", true, false, true, "HH"},
                                         IntervalCase{"ZeroWithNothingFails", "0", false, false, false, "F"},
                                         IntervalCase{"BeforeTheAdsStart", "0", false, false, true, "H"},
                                         IntervalCase{"NegativeNever", "-1", true, false, true, "FF"},
                                         IntervalCase{"NegativeMediated", "-1", true, true, true, "MM"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InterstitialMechanismTest, HouseInterstitialsCountAsReadyOnlyAfterTheFirstHouseTurn)
{
    ads.StartAds();
    ads.houseAds.Deliver(AdUnit::Interstitial, 4);
    ads.LoadRemote({{"TovixInterstitialInterval", "2"}});
    // Four creatives are waiting, yet the answer is no, because no house interstitial has had its
    // turn.
    EXPECT_FALSE(ads.interstitial->IsInterstitialReady(kPlacement));
    ads.provider->interstitialReady = true;
    ASSERT_EQ(Show(), "M");  // a mediated one does not open readiness to house ones
    // With the mediation empty again, a positive answer could only come from the house ads.
    ads.provider->interstitialReady = false;
    EXPECT_FALSE(ads.interstitial->IsInterstitialReady(kPlacement));
    EXPECT_FALSE(LxSDK::IsInterstitialReady(kPlacement));

    // This is the second request, and the interval of 2 makes it the house unit's.
    ASSERT_EQ(Show(), "H");                                          // the interval's turn
    EXPECT_TRUE(ads.interstitial->IsInterstitialReady(kPlacement));  // prepares the next one
    EXPECT_NE(ads.interstitial->PreparedHouseAd(), nullptr);
    EXPECT_TRUE(LxSDK::IsInterstitialReady(kPlacement));
}

TEST_F(InterstitialMechanismTest, PossibleFirstLetsAHouseInterstitialCountFromTheStart)
{
    ads.houseAds.Deliver(AdUnit::Interstitial, 1);
    EXPECT_FALSE(ads.interstitial->IsInterstitialReady(kPlacement));
    // The capitals show that the flag is also accepted in upper case. The answer changes with no
    // ad shown and no ads started.
    ads.LoadRemote({{"CpInterstitialPossibleFirst", "TRUE"}});
    EXPECT_TRUE(ads.interstitial->IsInterstitialReady(kPlacement));
}

TEST_F(InterstitialMechanismTest, NoHouseInterstitialIsPreparedAfterAClose)
{
    ads.houseAds.Deliver(AdUnit::Interstitial, 2);
    ads.LoadRemote({{"TovixInterstitialInterval", "1"}});
    ASSERT_EQ(Show(), "H");
    EXPECT_EQ(ads.interstitial->PreparedHouseAd(), nullptr);  // the next request or readiness query prepares one
    // Stays behind the check for null, since this query may itself prepare an ad.
    EXPECT_TRUE(ads.interstitial->IsCpInterstitalReady());
}

/* THE BANNER AND THE END OF A HOUSE INTERSTITIAL */

TEST_F(InterstitialMechanismTest, ABannerOnScreenMakesWayAndComesBackAtTheEndOfTheCloseFrame)
{
    ShowTheBanner();
    ads.houseAds.Deliver(AdUnit::Interstitial, 1);
    // An interval of 1 gives the very first request to the house unit.
    ads.LoadRemote({{"TovixInterstitialInterval", "1"}});
    ads.interstitial->ShowInterstitial(kPlacement);
    ASSERT_TRUE(ads.houseAds.Answer(WebViewAdKind::Interstitial, "shown", "true"));
    ads.Frame();
    // The display event comes before "LateUpdate", so it is raised as the frame delivers the web
    // view's answer, not held back to the end.
    EXPECT_EQ(ads.Take(), (Strings{std::string("InterstitialDisplay ") + kPlacement, "LateUpdate"}));
    EXPECT_FALSE(BannerMechanism::BannerOnScreen());
    EXPECT_TRUE(ads.interstitial->ShowBannerAgain());

    ASSERT_TRUE(ads.houseAds.Answer(WebViewAdKind::Interstitial, "hidden"));
    // Cleared after the answer is queued but before the frame that delivers it, so the list below
    // holds only the calls made by the close.
    ads.provider->calls.clear();
    ads.Frame();
    // Unlike the display, the close is reported after "LateUpdate", at the end of the frame.
    EXPECT_EQ(ads.Take(), (Strings{"LateUpdate", "InterstitialClose"}));
    EXPECT_TRUE(BannerMechanism::BannerOnScreen());
    // The banner is hidden once more before it is shown, both within the closing frame.
    EXPECT_EQ(ads.provider->calls, (Strings{"HideBanner", "ShowBanner"}));
    EXPECT_FALSE(ads.interstitial->ShowBannerAgain());
    EXPECT_EQ(ads.interstitial->PreparedHouseAd(), nullptr);
}

TEST_F(InterstitialMechanismTest, AHouseInterstitialThatFailsIsDestroyedAndReportedAtTheEndOfTheFrame)
{
    ShowTheBanner();
    ads.houseAds.Deliver(AdUnit::Interstitial, 1);
    ads.interstitial->ShowInterstitial(kPlacement);  // interval 0, the mediation has none: the house one stands in
    // This pointer keeps the ad object alive after the mechanism lets go of it, so that its
    // disposal can still be checked.
    const std::shared_ptr<Halvern::CrossPromo::IAd> shown = ads.interstitial->PreparedHouseAd();
    ASSERT_NE(shown, nullptr);
    // The same event reports success or failure through its data; "false" means the ad did not
    // appear.
    ASSERT_TRUE(ads.houseAds.Answer(WebViewAdKind::Interstitial, "shown", "false"));
    ads.Frame();
    EXPECT_EQ(ads.Take(), (Strings{"LateUpdate", "InterstitialFail"}));
    EXPECT_EQ(ads.interstitial->PreparedHouseAd(), nullptr);
    EXPECT_TRUE(shown->IsDisposed());
    EXPECT_FALSE(ads.interstitial->ShowBannerAgain());
    EXPECT_TRUE(BannerMechanism::BannerOnScreen());  // never hidden: nothing was shown
}

TEST_F(InterstitialMechanismTest, AMediatedCloseBringsBackABannerTheHouseOneHid)
{
    ShowTheBanner();
    ads.houseAds.Deliver(AdUnit::Interstitial, 1);
    ads.interstitial->ShowInterstitial(kPlacement);
    ASSERT_TRUE(ads.houseAds.Answer(WebViewAdKind::Interstitial, "shown", "true"));
    ads.Frame();
    ASSERT_TRUE(ads.interstitial->ShowBannerAgain());
    ads.Take();
    ads.provider->EndOfAdEvent.Raise();  // a close of the mediation's own, raised while the flag is set
    // No frame runs here, hence no "LateUpdate": the mediation's close is passed on at once and
    // brings the banner back within the same call.
    EXPECT_EQ(ads.Take(), (Strings{"InterstitialClose"}));
    EXPECT_TRUE(BannerMechanism::BannerOnScreen());
    EXPECT_FALSE(ads.interstitial->ShowBannerAgain());
}

TEST_F(InterstitialMechanismTest, TheMediationsEventsBecomeTheMechanismsOnceTheAdsStart)
{
    // If this were already bound, an extra "InterstitialClose" would lead the list expected below.
    ads.provider->EndOfAdEvent.Raise();  // not bound yet
    ads.StartAds();
    ads.provider->InterstitialDisplayEvent.Raise(kPlacement);
    ads.provider->InterstitialClickedEvent.Raise();
    ads.provider->EndOfAdEvent.Raise();
    ads.provider->AdFailEvent.Raise();
    // The events are passed on in the order raised, and the placement travels with the display
    // event only.
    EXPECT_EQ(ads.Take(), (Strings{std::string("InterstitialDisplay ") + kPlacement, "InterstitialClick",
                                   "InterstitialClose", "InterstitialFail"}));
    ads.interstitial->StartCachingInterstitial();
    EXPECT_EQ(ads.provider->calls, (Strings{"StartCachingInterstitial"}));
}

/* THE INTERVAL'S SETTING */

LxTests::Settings WithoutLocalInterval()
{
    // Starts from the shipped settings and blanks only the interval, so the values read in the
    // test come from the remote loads.
    LxTests::Settings settings = LxTests::ShippedSettings();
    settings["TovixInterstitialInterval"] = "";
    return settings;
}

class InterstitialSettingTest : public InterstitialMechanismTest {
protected:
    // The settings go through the base constructor because the world is a base member, already
    // built when a derived body would run.
    InterstitialSettingTest() : InterstitialMechanismTest(WithoutLocalInterval()) {}
};

TEST_F(InterstitialSettingTest, EveryLoadReadsTheIntervalAgainAndAnEmptyOneKeepsIt)
{
    std::vector<int> intervals;
    // Empty text and text that is not a number differ: "" keeps the 2 and later the -1, while
    // "abc" sets 0. The value is read after every load, so a later one cannot hide a wrong step.
    for (const char* value : {"2", "", "abc", "-1", "", "5"}) {
        ads.LoadRemote({{"TovixInterstitialInterval", value}});
        intervals.push_back(ads.interstitial->HouseAdInterval());
    }
    EXPECT_EQ(intervals, (std::vector<int>{2, 2, 0, -1, -1, 5}));
}

}  // namespace
