#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/IMediationSdk.h"
#include "device/android/WebViewAdKind.h"
#include "monetization/crosspromo/AdUnit.h"
#include "monetization/publisher_sdk/BannerMechanism.h"
#include "monetization/publisher_sdk/LxSDK.h"
#include "tests/e2e/ads/AdsRun.h"
#include "tests/monetization/publisher_sdk/FacadeEvents.h"

// The game's ad layer waits for each show request to end in one closing event of its kind: success, cancel or fail
// for a video, close or fail for an interstitial. Every way a request can go, end to end, ends in exactly one.

namespace {

using Device::IMediationSdk;
using Device::Android::WebViewAdKind;
using Halvern::CrossPromo::AdUnit;
using Lx::LxSDK;
using Strings = std::vector<std::string>;

enum class Kind { Video, Interstitial };

struct ClosingCase {
    const char* name;
    Kind kind;
    bool adsStarted;               // the ads start has brought the mediation up before the request
    bool mediated;                 // the mediation has the ad; otherwise house ads stand in when there are any
    bool houseAds;                 // the house unit has creatives
    void (*answer)(E2e::AdsRun&);  // how the shown ad ends, after the request's frame
    const char* closing;           // the one closing event
};

void Nothing(E2e::AdsRun&) {}

void MediatedVideoWatched(E2e::AdsRun& run)
{
    run.network->RewardedVideoOpened.Raise();
    run.network->RewardedVideoRewarded.Raise(IMediationSdk::Placement{"RV_WHEEL_SPIN", "Spin", 1});
    run.network->RewardedVideoClosed.Raise();
}

void MediatedVideoClosedEarly(E2e::AdsRun& run)
{
    run.network->RewardedVideoOpened.Raise();
    run.network->RewardedVideoClosed.Raise();
}

void MediatedVideoRefused(E2e::AdsRun& run)
{
    run.network->RewardedVideoShowFailed.Raise(IMediationSdk::Error{509, "no fill"});
}

void MediatedInterstitialClosed(E2e::AdsRun& run)
{
    run.network->InterstitialOpened.Raise();
    run.network->InterstitialShowSucceeded.Raise();
    run.network->InterstitialClosed.Raise();
}

void MediatedInterstitialRefused(E2e::AdsRun& run)
{
    run.network->InterstitialShowFailed.Raise(IMediationSdk::Error{520, "busy"});
}

// The web view shows the house ad, then the player closes it; `granted`: the rewarded page's countdown ran out.
template <WebViewAdKind kKind, bool kGranted>
void HouseAdClosed(E2e::AdsRun& run)
{
    ASSERT_TRUE(run.houseAds.Answer(kKind, "shown", "true"));
    run.world.engine.Step();
    ASSERT_TRUE(run.houseAds.Answer(kKind, "hidden", kGranted ? "true" : "false"));
}

template <WebViewAdKind kKind>
void HouseAdRefused(E2e::AdsRun& run)
{
    ASSERT_TRUE(run.houseAds.Answer(kKind, "shown", "false"));
}

class AdClosingEventsTest : public testing::TestWithParam<ClosingCase> {
protected:
    E2e::AdsRun run;
};

TEST_P(AdClosingEventsTest, EveryShowRequestEndsInExactlyOneClosingEventOfItsKind)
{
    const ClosingCase& row = GetParam();
    if (!row.adsStarted) {
        run.world.framework->consent->Preset(Halvern::Privacy::ConsentType::Analytics,
                                             Halvern::Privacy::ConsentStatus::Unknown);
        ASSERT_FALSE(run.Launch());
    } else {
        ASSERT_TRUE(run.Launch());
    }
    run.network->rewardedVideoAvailable = row.mediated;
    run.network->interstitialReady = row.mediated;
    if (row.houseAds) {
        run.houseAds.Deliver(row.kind == Kind::Video ? AdUnit::Rewarded : AdUnit::Interstitial, 2);
    }
    run.world.engine.Step();

    LxTests::FacadeEvents events;
    if (row.kind == Kind::Video) {
        LxSDK::ShowRewarded("RV_WHEEL_SPIN");
    } else {
        LxSDK::ShowInterstitial("I_TRADE");
    }
    EXPECT_TRUE(events.names.empty()) << "an outcome inside the request";
    run.world.engine.Step();
    row.answer(run);
    run.Run(3.0);  // the mediation reports a video's outcome a second after its close

    const Strings closings = row.kind == Kind::Video ? Strings{"VideoSuccess", "VideoCancel", "VideoFail"}
                                                     : Strings{"InterstitialClose", "InterstitialFail"};
    Strings closed;
    for (const std::string& name : events.names)
        if (std::find(closings.begin(), closings.end(), name) != closings.end()) closed.push_back(name);
    EXPECT_EQ(closed, Strings{row.closing}) << ::testing::PrintToString(events.names);
    EXPECT_FALSE(events.offMainThread);
    // The banner mechanism heard the end too: it no longer waits for a full-screen ad to go.
    ASSERT_NE(Lx::BannerMechanism::Instance(), nullptr);
    EXPECT_FALSE(Lx::BannerMechanism::Instance()->InterstitialOnScreen());
}

constexpr WebViewAdKind kRewardedPage = WebViewAdKind::Rewarded;
constexpr WebViewAdKind kInterstitialPage = WebViewAdKind::Interstitial;

INSTANTIATE_TEST_SUITE_P(
    Cases, AdClosingEventsTest,
    testing::Values(
        ClosingCase{"MediatedVideoSuccess", Kind::Video, true, true, false, &MediatedVideoWatched, "VideoSuccess"},
        ClosingCase{"MediatedVideoCancel", Kind::Video, true, true, false, &MediatedVideoClosedEarly, "VideoCancel"},
        ClosingCase{"MediatedVideoFailure", Kind::Video, true, true, false, &MediatedVideoRefused, "VideoFail"},
        ClosingCase{"HouseVideoSuccess", Kind::Video, true, false, true, &HouseAdClosed<kRewardedPage, true>,
                    "VideoSuccess"},
        ClosingCase{"HouseVideoCancel", Kind::Video, true, false, true, &HouseAdClosed<kRewardedPage, false>,
                    "VideoCancel"},
        ClosingCase{"HouseVideoShowFailure", Kind::Video, true, false, true, &HouseAdRefused<kRewardedPage>,
                    "VideoFail"},
        ClosingCase{"NoVideoAvailable", Kind::Video, true, false, false, &Nothing, "VideoFail"},
        ClosingCase{"HouseVideoBeforeTheMediationStarted", Kind::Video, false, false, true,
                    &HouseAdClosed<kRewardedPage, true>, "VideoSuccess"},
        ClosingCase{"MediatedInterstitialClose", Kind::Interstitial, true, true, false, &MediatedInterstitialClosed,
                    "InterstitialClose"},
        ClosingCase{"MediatedInterstitialFailure", Kind::Interstitial, true, true, false, &MediatedInterstitialRefused,
                    "InterstitialFail"},
        ClosingCase{"HouseInterstitialClose", Kind::Interstitial, true, false, true,
                    &HouseAdClosed<kInterstitialPage, false>, "InterstitialClose"},
        ClosingCase{"HouseInterstitialShowFailure", Kind::Interstitial, true, false, true,
                    &HouseAdRefused<kInterstitialPage>, "InterstitialFail"},
        ClosingCase{"NoInterstitialAvailable", Kind::Interstitial, true, false, false, &Nothing, "InterstitialFail"},
        ClosingCase{"HouseInterstitialBeforeTheMediationStarted", Kind::Interstitial, false, false, true,
                    &HouseAdClosed<kInterstitialPage, false>, "InterstitialClose"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
