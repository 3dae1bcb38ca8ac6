#include "monetization/publisher_sdk/BannerMechanism.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "engine/Time.h"
#include "monetization/crosspromo/IAd.h"
#include "monetization/publisher_sdk/LxSDK.h"
#include "tests/monetization/crosspromo/CrossPromoTestSupport.h"
#include "tests/monetization/publisher_sdk/FacadeEvents.h"
#include "tests/monetization/publisher_sdk/HouseAds.h"
#include "tests/monetization/publisher_sdk/SdkWorld.h"

namespace {

using Device::Android::WebViewAdKind;
using Engine::LogType;
using Halvern::CrossPromo::AdUnit;
using Lx::BannerMechanism;
using Lx::LxSDK;
using LxTests::FacadeEvents;
using LxTests::Settings;
using Strings = std::vector<std::string>;

constexpr const char* kRefreshParseWarning =
    "tovix banner time refresh parse error: Input string was not in a correct format.";

// Frames of a tenth of a second: the refresh period is seconds long.
constexpr double kFrame = 0.1;

// The SDK over a fake mediation provider and the real house banners: every consent granted, the remote
// configuration loaded, no deep-link wait, three house banners in the waterfall.
class BannerMechanismTest : public testing::Test {
protected:
    /// Make the world with the banner settings (none: as shipped) and start the ads.
    void StartAds(const char* interval, const char* refreshTime = "20")
    {
        Settings settings = LxTests::ShippedSettings();
        settings["wait_for_deeplink"] = "FALSE";
        settings[BannerMechanism::kIntervalKey] = interval;
        settings[BannerMechanism::kRefreshTimeKey] = refreshTime;
        world = std::make_unique<LxTests::SdkWorld>(settings);
        mainThread = std::make_unique<CrossPromoTests::FrameworkMainThread>();
        LxTests::HouseAds::WriteConfig(world->content);
        houseAds = std::make_unique<LxTests::HouseAds>();
        houseAds->Start();
        if (deliverHouseBanners) houseAds->Deliver(AdUnit::Banner, 3);
        world->framework->crossPromo = houseAds->service;
        world->GrantAll();
        world->framework->remoteConfig->loaded = true;
        if (beforeStart) beforeStart();
        world->Start();
        ASSERT_TRUE(world->engine.RunUntil([] { return LxSDK::initializationComplete(); }, 1.0));
        provider = world->Provider();
        ASSERT_NE(provider, nullptr);
        mechanism = BannerMechanism::Instance();
        ASSERT_NE(mechanism, nullptr);
    }

    /// Return how often the provider was asked to show its banner.
    [[nodiscard]] int MediatedShows() const { return Count(provider->calls, "ShowBanner"); }
    /// Return how often the provider was asked to hide its banner.
    [[nodiscard]] int MediatedHides() const { return Count(provider->calls, "HideBanner"); }
    /// Return the identifiers of the house banners shown, in order.
    [[nodiscard]] Strings HouseShows() const { return houseAds->Shows(WebViewAdKind::Banner); }
    /// Return how often the web view was asked to unload its banner.
    [[nodiscard]] int Unloads() const
    {
        int unloads = 0;
        for (const auto& call : houseAds->webView->Calls())
            unloads += call.method == "UnloadBanner" ? 1 : 0;
        return unloads;
    }
    /// Play the web view's `eventId` for the house banner shown last and run the frame that delivers it.
    void Answer(const std::string& eventId, const std::string& data = {})
    {
        ASSERT_TRUE(houseAds->Answer(WebViewAdKind::Banner, eventId, data)) << eventId;
        world->engine.Step();
    }
    /// Run frames for `seconds` of real time.
    void Run(double seconds)
    {
        world->engine.RunUntil([] { return false; }, seconds, kFrame);
    }

    static int Count(const Strings& calls, const std::string& name)
    {
        int count = 0;
        for (const std::string& call : calls)
            count += call == name ? 1 : 0;
        return count;
    }

    std::function<void()> beforeStart;  ///< Runs right before the SDK starts.
    bool deliverHouseBanners = true;    ///< Whether the waterfall holds house banners.
    std::unique_ptr<LxTests::SdkWorld> world;
    std::unique_ptr<CrossPromoTests::FrameworkMainThread> mainThread;  // after the world, whose engine they need
    std::unique_ptr<LxTests::HouseAds> houseAds;
    LxTests::FakeAdsProvider* provider = nullptr;
    BannerMechanism* mechanism = nullptr;
};

/* THE WAITING ROUTINE */

TEST_F(BannerMechanismTest, ABannerAskedForAtTheAdsStartWaitsForTheProviderAndIsNotCountedOnScreen)
{
    beforeStart = [] { LxSDK::InitializationStartEvent().Connect([] { LxSDK::ShowBanner(); }); };
    StartAds("0");
    EXPECT_EQ(MediatedShows(), 0);  // the provider did not exist when it was asked for
    Run(0.8);
    EXPECT_EQ(MediatedShows(), 0);
    Run(0.4);
    EXPECT_EQ(MediatedShows(), 1);
    EXPECT_FALSE(BannerMechanism::BannerOnScreen());
    EXPECT_EQ(mechanism->Count(), 0);

    // Not on screen: the next full-screen ad leaves it; its close puts the banner on the normal path.
    provider->interstitialReady = true;
    LxSDK::ShowInterstitial("I_TRADE");
    EXPECT_EQ(MediatedHides(), 0);
    EXPECT_TRUE(mechanism->InterstitialOnScreen());
    provider->EndOfAdEvent.Raise();
    EXPECT_FALSE(mechanism->InterstitialOnScreen());
    EXPECT_TRUE(BannerMechanism::BannerOnScreen());
    EXPECT_EQ(mechanism->Count(), 1);
    EXPECT_EQ(MediatedShows(), 2);
}

TEST_F(BannerMechanismTest, BeforeTheAdsStartBeganABannerIsRefused)
{
    beforeStart = [] { LxSDK::ShowBanner(); };  // the mechanism exists, the ads start has not begun
    StartAds("0");
    Run(3.0);
    EXPECT_EQ(MediatedShows(), 0);
    EXPECT_FALSE(mechanism->BannerShouldBeShowed());
}

/* THE INTERVAL */

struct IntervalCase {
    const char* name;
    const char* interval;
    std::string shows;  ///< The show and the six reload periods after it: "H" house, "M" mediated.
    std::vector<std::string> warnings;
};

class BannerIntervalTest : public BannerMechanismTest, public testing::WithParamInterface<IntervalCase> {};

TEST_P(BannerIntervalTest, HouseBannersTakeEveryIntervalthShowAndEachReloadIsOneShow)
{
    StartAds(GetParam().interval);
    std::string shows;
    int house = 0;
    int mediated = 0;
    const auto noteShow = [&] {
        const int houseNow = static_cast<int>(HouseShows().size());
        const int mediatedNow = MediatedShows();
        if (houseNow > house) shows += "H";
        if (mediatedNow > mediated) shows += "M";
        house = houseNow;
        mediated = mediatedNow;
    };
    LxSDK::ShowBanner();
    noteShow();
    double shownAt = Engine::Time::realtimeSinceStartup();
    for (int period = 0; period < 6; ++period) {
        world->engine.RunUntil(
            [&] { return static_cast<int>(HouseShows().size()) + MediatedShows() > house + mediated; }, 20.5, kFrame);
        const std::size_t before = shows.size();
        noteShow();
        if (shows.size() == before) continue;
        // The first frame past the period, on 0.1-second frames.
        const double reloadedAt = Engine::Time::realtimeSinceStartup();
        EXPECT_GT(reloadedAt - shownAt, 20.0) << "period " << period;
        EXPECT_LT(reloadedAt - shownAt, 20.15) << "period " << period;
        shownAt = reloadedAt;
    }
    EXPECT_EQ(shows, GetParam().shows);
    EXPECT_EQ(world->engine.Log().Messages(LogType::Warning), GetParam().warnings);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BannerIntervalTest,
    testing::Values(
        IntervalCase{"Three", "3", "HMMHMMH", {}}, IntervalCase{"One", "1", "HHHHHHH", {}},
        IntervalCase{"ZeroNeverReloads", "0", "M", {}}, IntervalCase{"Empty", "", "M", {}},
        IntervalCase{"NegativeNeverUsesAHouseBanner", "-1", "MMMMMMM", {}},
        IntervalCase{
            "Text", "abc", "M", {"tovix banner configuration parse error: Input string was not in a correct format."}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BannerMechanismTest, AtAHouseTurnTheMediatedBannerIsHiddenAndALateOneHiddenAgain)
{
    StartAds("2");
    FacadeEvents events;
    LxSDK::ShowBanner();
    ASSERT_EQ(HouseShows().size(), 1u);
    EXPECT_TRUE(mechanism->TovixOnScreen());
    EXPECT_EQ(provider->calls.back(), "HideBanner");
    EXPECT_EQ(MediatedShows(), 0);

    provider->calls.clear();
    provider->BannerShowEvent.Raise();  // a mediated banner that finished loading late
    EXPECT_EQ(provider->calls, Strings{"HideBanner"});

    Run(20.2);  // the mediated turn: a late report no longer hides it
    ASSERT_EQ(MediatedShows(), 1);
    provider->calls.clear();
    provider->BannerShowEvent.Raise();
    EXPECT_TRUE(provider->calls.empty());
    EXPECT_EQ(events.names, (Strings{"BannerDisplay", "BannerDisplay"}));  // the provider's reports only
}

/* THE REFRESH PERIOD */

struct RefreshCase {
    const char* name;
    const char* refreshTime;
    double seconds;
    bool warns;  ///< Whether each show (the first and the reload) warns.
};

class BannerRefreshTest : public BannerMechanismTest, public testing::WithParamInterface<RefreshCase> {};

TEST_P(BannerRefreshTest, TheRefreshPeriodReloadsOnRealTime)
{
    StartAds("1", GetParam().refreshTime);
    LxSDK::ShowBanner();
    EXPECT_EQ(mechanism->RefreshRealtimeSeconds(), GetParam().seconds);
    Engine::Time::timeScale = 0.0;  // a paused game: the period runs on real time all the same
    Run(GetParam().seconds - 0.2);
    EXPECT_EQ(HouseShows().size(), 1u);
    Run(0.4);
    EXPECT_EQ(HouseShows().size(), 2u);
    Engine::Time::timeScale = 1.0;
    EXPECT_EQ(world->engine.Log().Messages(LogType::Warning),
              (GetParam().warns ? Strings{kRefreshParseWarning, kRefreshParseWarning} : Strings{}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BannerRefreshTest,
    testing::Values(RefreshCase{"Twenty", "20", 20.0, false}, RefreshCase{"Fraction", "7.5", 7.5, false},
                    RefreshCase{"ZeroIsTwenty", "0", 20.0, false}, RefreshCase{"EmptyIsTwenty", "", 20.0, false},
                    RefreshCase{"NegativeIsTwenty", "-4", 20.0, false}, RefreshCase{"Text", "abc", 20.0, true},
                    RefreshCase{"DecimalComma", "7,5", 20.0, true}, RefreshCase{"Infinite", "Infinity", 20.0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BannerMechanismTest, ATextThatDoesNotParseKeepsThePreviousPeriod)
{
    StartAds("1");
    world->framework->remoteConfig->values[BannerMechanism::kRefreshTimeKey] = "8";
    LxSDK::ShowBanner();
    ASSERT_EQ(mechanism->RefreshRealtimeSeconds(), 8.0);
    world->framework->remoteConfig->values[BannerMechanism::kRefreshTimeKey] = "abc";
    Run(8.2);  // the reload reads it again
    ASSERT_EQ(HouseShows().size(), 2u);
    EXPECT_EQ(mechanism->RefreshRealtimeSeconds(), 8.0);
    EXPECT_EQ(world->engine.Log().Messages(LogType::Warning), Strings{kRefreshParseWarning});
}

/* FULL-SCREEN ADS */

TEST_F(BannerMechanismTest, AFullScreenAdHidesTheBannerAndItsCloseBringsItBackUnlessTheGameHidIt)
{
    StartAds("0");
    provider->interstitialReady = true;
    LxSDK::ShowBanner();
    ASSERT_EQ(MediatedShows(), 1);

    LxSDK::ShowInterstitial("I_TRADE");
    EXPECT_FALSE(BannerMechanism::BannerOnScreen());
    EXPECT_EQ(provider->calls.back(), "ShowAdWithLocation(I_TRADE)");
    EXPECT_EQ(MediatedHides(), 2);  // the show's own hide, and the full-screen ad's
    LxSDK::ShowBanner();            // while the ad is up: nothing
    EXPECT_EQ(MediatedShows(), 1);
    provider->EndOfAdEvent.Raise();
    EXPECT_TRUE(BannerMechanism::BannerOnScreen());
    EXPECT_EQ(MediatedShows(), 2);

    LxSDK::ShowInterstitial("I_TRADE");
    LxSDK::HideBanner();  // the game hides it while the ad is up
    provider->EndOfAdEvent.Raise();
    Run(1.0);
    EXPECT_FALSE(BannerMechanism::BannerOnScreen());
    EXPECT_FALSE(mechanism->BannerShouldBeShowed());
    EXPECT_EQ(MediatedShows(), 2);
}

TEST_F(BannerMechanismTest, EveryClosingEventOfAFullScreenAdBringsTheBannerBack)
{
    StartAds("0");
    LxSDK::ShowBanner();
    const std::vector<Lx::StaticEvent<>*> closings = {&LxSDK::InterstitialCloseEvent(), &LxSDK::InterstitialFailEvent(),
                                                      &LxSDK::VideoCancelEvent(), &LxSDK::VideoFailEvent(),
                                                      &LxSDK::VideoSuccessEvent()};
    int shows = MediatedShows();
    for (Lx::StaticEvent<>* closing : closings) {
        mechanism->FullscreenAdShowed();
        ASSERT_FALSE(BannerMechanism::BannerOnScreen());
        closing->Raise();
        EXPECT_TRUE(BannerMechanism::BannerOnScreen());
        EXPECT_EQ(MediatedShows(), ++shows);
    }
}

TEST_F(BannerMechanismTest, ShowBannerWhileOneIsOnScreenDoesNothing)
{
    StartAds("0");
    LxSDK::ShowBanner();
    const Strings calls = provider->calls;
    LxSDK::ShowBanner();
    LxSDK::ShowBanner();
    EXPECT_EQ(provider->calls, calls);
    EXPECT_EQ(mechanism->Count(), 1);
}

/* THE KEPT HOUSE BANNER */

TEST_F(BannerMechanismTest, AHouseBannerShownReachesTheGameOnlyWhileItIsUp)
{
    StartAds("1", "30");
    FacadeEvents events;
    LxSDK::ShowBanner();
    ASSERT_EQ(HouseShows().size(), 1u);
    const std::string id = HouseShows()[0];
    Answer("shown", "true");
    EXPECT_EQ(events.names, Strings{"BannerDisplay"});
    EXPECT_EQ(houseAds->impressions, Strings{"Banner:com.drosk.House1"});

    LxSDK::HideBanner();
    Answer("shown", "true");
    EXPECT_EQ(events.names, Strings{"BannerDisplay"});  // hidden: its handler is gone

    LxSDK::ShowBanner();  // the same banner again, with one handler
    EXPECT_EQ(HouseShows(), (Strings{id, id}));
    Answer("shown", "true");
    EXPECT_EQ(events.names, (Strings{"BannerDisplay", "BannerDisplay"}));
}

TEST_F(BannerMechanismTest, TheKeptHouseBannerIsReplacedOnceItsSummedTimeOnScreenPassesThePeriod)
{
    StartAds("1");
    LxSDK::ShowBanner();
    const std::string first = HouseShows().at(0);
    for (int showing = 0; showing < 2; ++showing) {  // 8 s, then 16 s on screen: kept
        Run(8.0);
        LxSDK::HideBanner();
        LxSDK::ShowBanner();
    }
    EXPECT_EQ(HouseShows(), (Strings{first, first, first}));
    EXPECT_EQ(Unloads(), 0);
    Run(5.0);
    LxSDK::HideBanner();  // 21 s on screen: destroyed
    EXPECT_EQ(Unloads(), 1);
    EXPECT_EQ(mechanism->KeptHouseBanner(), nullptr);
    LxSDK::ShowBanner();
    ASSERT_EQ(HouseShows().size(), 4u);
    EXPECT_NE(HouseShows()[3], first);
}

TEST_F(BannerMechanismTest, AKeptBannerDisposedByTheWebViewIsForgottenAndANewOneShown)
{
    StartAds("1");
    LxSDK::ShowBanner();
    const std::string first = HouseShows().at(0);
    Answer("shown", "true");
    LxSDK::HideBanner();
    Answer("override");
    ASSERT_TRUE(mechanism->KeptHouseBanner()->IsDisposed());

    const std::size_t callsBefore = houseAds->webView->Calls().size();
    world->engine.Log().Clear();
    {
        const CrossPromoTests::ExceptionsSwitch raised(true);  // the disposed error would reach this call
        EXPECT_NO_THROW(LxSDK::ShowBanner());
    }
    ASSERT_EQ(HouseShows().size(), 2u);
    EXPECT_NE(HouseShows()[1], first);
    // Nothing reached the web view for the disposed banner: a hide or an unload would hit its replacement.
    const auto calls = houseAds->webView->Calls();
    ASSERT_EQ(calls.size(), callsBefore + 2);
    EXPECT_EQ(calls[callsBefore].method, "SetAdEventListener");
    EXPECT_EQ(calls[callsBefore + 1].method, "ShowBanner");
    EXPECT_EQ(world->engine.Log().Count(LogType::Error), 0u);
    EXPECT_FALSE(mechanism->KeptHouseBanner()->IsDisposed());
}

TEST_F(BannerMechanismTest, WithoutAHouseBannerTheSlotStaysEmptyUntilTheNextReload)
{
    deliverHouseBanners = false;
    StartAds("2");
    LxSDK::ShowBanner();
    EXPECT_TRUE(HouseShows().empty());
    EXPECT_EQ(MediatedShows(), 0);
    EXPECT_TRUE(BannerMechanism::BannerOnScreen());
    EXPECT_TRUE(mechanism->TovixOnScreen());
    Run(20.2);
    EXPECT_EQ(MediatedShows(), 1);
}

}  // namespace
