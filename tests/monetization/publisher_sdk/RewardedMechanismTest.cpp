/*
 * Checks how the rewarded mechanism chooses between a mediated video and a house ad, when it calls
 * a video ready, and when it reports how one ended. A test hands over the provider with
 * `StartAds`, settings with `LoadRemote` and house ads with `Deliver`, then plays the web view's
 * part with `Answer` and runs a frame. The recorded "LateUpdate" marks make the timing visible: a
 * house ad's display comes before the mark, its end after it. `Take` empties the record, so each
 * check sees only what happened since the one before.
 */
#include "monetization/publisher_sdk/RewardedMechanism.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/android/WebViewAdKind.h"
#include "monetization/crosspromo/AdUnit.h"
#include "monetization/publisher_sdk/LxSDK.h"
#include "tests/monetization/publisher_sdk/MechanismWorld.h"

namespace {

using Device::Android::WebViewAdKind;
using Halvern::CrossPromo::AdUnit;
using LxTests::MechanismWorld;
using Strings = std::vector<std::string>;

constexpr const char* kPlacement = "RV_WHEEL_SPIN";

class RewardedMechanismTest : public testing::Test {
protected:
    // Show a video and run the frame; return what it was: "M" mediated, "H" house (closed with the reward before
    // the next show), "F" failed.
    std::string Show(bool mediation)
    {
        LxTests::FakeAdsProvider& provider = *ads.provider;
        provider.videoAvailable = mediation;
        // Both counts are taken before the show, because the one that grows tells who was asked to
        // play the video.
        const std::size_t mediated = provider.calls.size();
        const std::size_t house = ads.houseAds.Shows(WebViewAdKind::Rewarded).size();
        ads.rewarded->ShowRewarded(kPlacement);
        ads.Frame();
        const Strings events = ads.Take();
        if (provider.calls.size() > mediated) return "M";
        if (ads.houseAds.Shows(WebViewAdKind::Rewarded).size() > house) {
            // Closing the ad here lets the next show start with nothing on screen, and the second
            // `Take` keeps this ad's closing events out of the next show's record.
            EXPECT_TRUE(ads.houseAds.Answer(WebViewAdKind::Rewarded, "hidden", "true"));
            ads.Frame();
            ads.Take();
            return "H";
        }
        // Only the exact record of a failure counts as "F". Anything else gives "?", which no row
        // expects, so it fails the comparison and marks the show that went wrong.
        return events == Strings{"LateUpdate", std::string("Fail ") + kPlacement} ? "F" : "?";
    }

    MechanismWorld ads;
};

/* THE INTERVAL */

struct IntervalCase {
    const char* name;
    // Kept as text because the remote configuration carries strings, which lets a row hold
    // something that is no number.
    const char* interval;
    const char* mediation;  // per show: 'Y' the mediation has a video, 'N' it has none
    int houseAdsFromShow;   // the house ads arrive before this show (0-based); -1: never
    const char* expected;   // per show: "M", "H" or "F"
};

class RewardedIntervalTest : public RewardedMechanismTest, public testing::WithParamInterface<IntervalCase> {};

TEST_P(RewardedIntervalTest, HouseAdsComeInByTheInterval)
{
    const IntervalCase& row = GetParam();
    ads.StartAds();
    ads.LoadRemote({{"TovixRewardedInterval", row.interval}});
    std::string shown;
    for (int i = 0; row.mediation[i] != '\0'; ++i) {
        // Four are enough for the hungriest row: "EveryShow" plays three, and one more can be
        // prepared after the last.
        if (i == row.houseAdsFromShow) ads.houseAds.Deliver(AdUnit::Rewarded, 4);
        shown += Show(row.mediation[i] == 'Y');
    }
    EXPECT_EQ(shown, row.expected);
}

// With interval 3 the third show goes to a house ad even though the mediation has a video, and the
// fourth is mediated again: "MMHM". Zero gives house ads no turn of their own but lets them fill
// in when the mediation has nothing. A negative value shuts them out even then, so the second show
// of "YNY" fails although house ads were delivered.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedIntervalTest,
    testing::Values(IntervalCase{"EveryThirdShow", "3", "YYYY", 0, "MMHM"},
                    // The turn finds no house ad: the count goes on, and the next show tries again.
                    IntervalCase{"NoHouseAdAtTheTurn", "3", "YYYYY", 3, "MMMHM"},
                    IntervalCase{"EveryShow", "1", "YYY", 0, "HHH"},
                    IntervalCase{"ZeroOnlyWithoutMediation", "0", "YNYN", 0, "MHMH"},
                    IntervalCase{"ZeroNothingAtAll", "0", "N", -1, "F"},
                    IntervalCase{"NegativeNever", "-1", "YNY", 0, "MFM"},
                    IntervalCase{"TextReadsAsZero", "abc", "YNY", 0, "MHM"}),
    [](const auto& info) { return std::string(info.param.name); });

/* READINESS */

TEST_F(RewardedMechanismTest, HouseAdsCountAsReadyOnlyAfterTheFirstMediatedVideo)
{
    ads.StartAds();
    ads.houseAds.Deliver(AdUnit::Rewarded, 4);
    ASSERT_EQ(Show(false), "H");  // a house ad stands in, and the next one is prepared after it
    ASSERT_NE(ads.rewarded->PreparedHouseAd(), nullptr);
    // A house ad is prepared and could be shown, yet the answer stays false with either argument,
    // because no mediated video has been shown so far.
    EXPECT_FALSE(ads.rewarded->IsRewardedReady(kPlacement, false));
    EXPECT_FALSE(ads.rewarded->IsRewardedReady(kPlacement, true));
    EXPECT_FALSE(Lx::LxSDK::IsRewardedReady(kPlacement, false));

    ASSERT_EQ(Show(true), "M");
    // With the provider emptied again, only the prepared house ad can make the answers below true.
    ads.provider->videoAvailable = false;
    EXPECT_TRUE(ads.rewarded->IsRewardedReady(kPlacement, false));
    EXPECT_TRUE(Lx::LxSDK::IsRewardedReady(kPlacement, false));
}

TEST_F(RewardedMechanismTest, PossibleFirstLetsAHouseAdCountFromTheStart)
{
    // The ads are not started here, so the mechanism has no provider and only a house ad can make
    // a video ready.
    ads.houseAds.Deliver(AdUnit::Rewarded, 1);
    ads.LoadRemote({{"CpRewardedPossibleFirst", "TRUE"}});
    EXPECT_FALSE(ads.rewarded->IsRewardedReady(kPlacement, false));  // none prepared yet
    // Passing true lets the question prepare a house ad, while false only looks at what is already
    // there. The order of these three checks matters: the last one is true only because this one
    // left an ad prepared.
    EXPECT_TRUE(ads.rewarded->IsRewardedReady(kPlacement, true));
    EXPECT_TRUE(ads.rewarded->IsRewardedReady(kPlacement, false));
}

TEST_F(RewardedMechanismTest, WithAnIntervalAndPossibleFirstTheLoadPreparesAHouseAd)
{
    ads.houseAds.Deliver(AdUnit::Rewarded, 1);
    // Both settings are needed for the load itself to prepare an ad. Here the interval is set but
    // the lower-case "true" does not count; the test above has "TRUE" without loading an interval,
    // and nothing is prepared there either.
    ads.LoadRemote({{"CpRewardedPossibleFirst", "true"}, {"TovixRewardedInterval", "2"}});  // exactly "TRUE" only
    EXPECT_EQ(ads.rewarded->PreparedHouseAd(), nullptr);
    ads.LoadRemote({{"CpRewardedPossibleFirst", "TRUE"}, {"TovixRewardedInterval", "2"}});
    EXPECT_NE(ads.rewarded->PreparedHouseAd(), nullptr);
}

/* A HOUSE AD'S END */

struct CloseCase {
    const char* name;
    // The web view's answer to "hidden": "true" when the reward was earned.
    const char* data;
    const char* event;
};

class RewardedCloseTest : public RewardedMechanismTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(RewardedCloseTest, TheCloseIsReportedAtTheEndOfTheFrameItHidAndANewHouseAdIsPrepared)
{
    // One ad to show and one to take its place after the close.
    ads.houseAds.Deliver(AdUnit::Rewarded, 2);
    ads.rewarded->ShowRewarded(kPlacement);  // no provider yet: the house ad stands in
    // Holding this pointer keeps the first ad's memory in use, so the replacement cannot land at
    // the same address and be mistaken for it below.
    const std::shared_ptr<Halvern::CrossPromo::IAd> first = ads.rewarded->PreparedHouseAd();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(ads.houseAds.Answer(WebViewAdKind::Rewarded, "shown", "true"));
    ads.Frame();
    // The display is reported during the update, ahead of the late update, unlike the close.
    EXPECT_EQ(ads.Take(), (Strings{std::string("Display ") + kPlacement, "LateUpdate"}));

    ASSERT_TRUE(ads.houseAds.Answer(WebViewAdKind::Rewarded, "hidden", GetParam().data));
    ads.Frame();
    // The web view's close arrives in the frame's update; the outcome comes after its late update.
    EXPECT_EQ(ads.Take(), (Strings{"LateUpdate", GetParam().event}));
    EXPECT_NE(ads.rewarded->PreparedHouseAd(), nullptr);
    EXPECT_NE(ads.rewarded->PreparedHouseAd(), first);
    EXPECT_FALSE(ads.rewarded->PreparedHouseAd()->IsDisposed());
}

INSTANTIATE_TEST_SUITE_P(Cases, RewardedCloseTest,
                         testing::Values(CloseCase{"WithTheReward", "true", "Success"},
                                         CloseCase{"WithoutTheReward", "false", "Canceled"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardedMechanismTest, AHouseAdThatFailsIsReportedAtTheEndOfTheFrameAndReplaced)
{
    ads.houseAds.Deliver(AdUnit::Rewarded, 2);
    ads.rewarded->ShowRewarded(kPlacement);
    const std::shared_ptr<Halvern::CrossPromo::IAd> first = ads.rewarded->PreparedHouseAd();
    // Answering "shown" with "false" means the ad never appeared. It is treated as an end, so it
    // is reported after the late update and the second delivered ad moves up.
    ASSERT_TRUE(ads.houseAds.Answer(WebViewAdKind::Rewarded, "shown", "false"));
    ads.Frame();
    EXPECT_EQ(ads.Take(), (Strings{"LateUpdate", std::string("Fail ") + kPlacement}));
    EXPECT_NE(ads.rewarded->PreparedHouseAd(), nullptr);
    EXPECT_NE(ads.rewarded->PreparedHouseAd(), first);
}

TEST_F(RewardedMechanismTest, NothingToShowFailsAFrameLaterNeverInsideTheCall)
{
    ads.StartAds();
    ads.rewarded->ShowRewarded(kPlacement);
    // The caller must get no event while it is still inside its own call, even though the failure
    // is certain at once: no house ads were delivered and the provider was given no video.
    EXPECT_TRUE(ads.Take().empty());
    ads.Frame();
    EXPECT_EQ(ads.Take(), (Strings{"LateUpdate", std::string("Fail ") + kPlacement}));
}

TEST_F(RewardedMechanismTest, AHandlerOfTheSuccessMayAskForTheNextVideoAtOnce)
{
    ads.houseAds.Deliver(AdUnit::Rewarded, 3);
    // Runs inside the event that reports the first ad's end, so whatever the mechanism does after
    // raising it meets an ad that is already the next one.
    ads.rewarded->VideoSuccessEvent.Connect([this] { ads.rewarded->ShowRewarded(kPlacement); });
    ads.rewarded->ShowRewarded(kPlacement);
    ASSERT_TRUE(ads.houseAds.Answer(WebViewAdKind::Rewarded, "hidden", "true"));
    ads.Frame();
    // The second house ad is on screen and stays prepared: the first one's end does not destroy it.
    ASSERT_EQ(ads.houseAds.Shows(WebViewAdKind::Rewarded).size(), 2u);
    const std::shared_ptr<Halvern::CrossPromo::IAd> second = ads.rewarded->PreparedHouseAd();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->IsDisposed());
    ASSERT_TRUE(ads.houseAds.Answer(WebViewAdKind::Rewarded, "shown", "true"));
    ads.Frame();
    // The first frame gives "LateUpdate" and "Success", the second the new ad's display and then
    // its own mark. The second ad is never closed, so the handler runs only once.
    EXPECT_EQ(ads.Take(), (Strings{"LateUpdate", "Success", std::string("Display ") + kPlacement, "LateUpdate"}));
}

TEST_F(RewardedMechanismTest, TheMediationsEventsBecomeTheMechanismsOnceTheAdsStart)
{
    ads.provider->VideoSuccessEvent.Raise();  // not bound yet
    ads.StartAds();
    // No frame is run from here on, and the record holds no "LateUpdate": the provider's events
    // pass straight through, with their placement unchanged, and do not wait for the end of a
    // frame as a house ad's outcome does.
    ads.provider->VideoDisplayEvent.Raise(kPlacement);
    ads.provider->VideoClickEvent.Raise();
    ads.provider->VideoCanceledEvent.Raise();
    ads.provider->VideoFailEvent.Raise("RV_X");
    EXPECT_EQ(ads.Take(), (Strings{std::string("Display ") + kPlacement, "Click", "Canceled", "Fail RV_X"}));
}

TEST_F(RewardedMechanismTest, TheFrameworksStopDestroysThePreparedHouseAd)
{
    ads.houseAds.Deliver(AdUnit::Rewarded, 1);
    ads.LoadRemote({{"CpRewardedPossibleFirst", "TRUE"}});
    // The question does the preparing, since this load sets no interval and so leaves no ad ready
    // by itself.
    ASSERT_TRUE(ads.rewarded->IsCpRewardedReady());
    const std::shared_ptr<Halvern::CrossPromo::IAd> prepared = ads.rewarded->PreparedHouseAd();
    ASSERT_NE(prepared, nullptr);
    ads.world.framework->DeinitializeCore();
    // The local `prepared` still holds the ad object, so what is checked is that the mechanism has
    // given up its own pointer.
    EXPECT_EQ(ads.rewarded->PreparedHouseAd(), nullptr);
}

}  // namespace
