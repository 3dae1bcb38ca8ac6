/*
 * Drives the static ad manager through interstitials, rewarded videos, banners and the polling for
 * a video, against a fake ad SDK and scripted remote values. A test calls Start, passes simulated
 * seconds with Play, sets what the fake has ready, makes requests and steps frames so that the
 * SDK's events arrive. Results are read from callbacks, the manager's request count and timer, the
 * fake's records and the log. Start must come before the first request, because it fetches the
 * values and wires the manager.
 */
#include "game/foundation/ads/AdManager.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "game/foundation/studio/RemoteConfigManager.h"
#include "game/foundation/studio/SDKManager.h"
#include "monetization/publisher_sdk/LxSDK.h"
#include "tests/game/foundation/StudioFramework.h"
#include "tests/support/FakeLxSDK.h"

namespace {

using Drosk::Ads::AdManager;
using Drosk::Ads::AdVariantReference;
using Drosk::Core::SDKManager;
using DroskRemoteConfig::RemoteConfigManager;
using GameTests::StudioFramework;
using Lx::FakeLxSDK;
using Lx::LxSDK;
using Strings = std::vector<std::string>;
using Values = std::map<std::string, std::string>;

// The ids are upper case here, while the remote keys that switch a placement off carry the id in
// lower case.
const AdVariantReference kTrade("I_TRADE");
const AdVariantReference kWheel("RV_WHEEL_SPIN");

class AdManagerTest : public testing::Test {
protected:
    // Remote configuration ready with `values`, the ad rules wired to the fake SDK, `lifetimeSeconds` of play.
    void Start(const Values& values, int lifetimeSeconds = 60)
    {
        ASSERT_TRUE(framework.StartWithRemoteValues(values)) << framework.Engine().Log().Dump();
        RemoteConfigManager::Init();
        AdManager::Init();
        AdManager::SetupPMEvents();
        // Play raises this same value, so it is the lifetime at the start, not at the request.
        Engine::PlayerPrefs::SetInt(SDKManager::kTimeInGameKey, lifetimeSeconds);
    }
    // Count `seconds` of play, as the SDK manager does once per second of game time.
    static void Play(int seconds)
    {
        for (int i = 0; i < seconds; ++i)
            SDKManager::CountGameTime();
    }
    // Request an interstitial; return whether the SDK was asked to show it. Its callback bumps `callbacks`.
    bool RequestInterstitial()
    {
        // The fake's record grows when the SDK is asked to show, so comparing its size around the
        // call tells a shown request from a refused one, whatever was shown earlier.
        const std::size_t before = sdk->interstitialsShown.size();
        AdManager::ShowInterstitial(kTrade, [this] { ++callbacks; });
        return sdk->interstitialsShown.size() > before;
    }
    // Run frames until the SDK's events of a show have arrived.
    void FinishAds() { framework.Engine().StepFrames(5); }
    Strings Lines(Engine::LogType type) { return framework.Engine().Log().Messages(type); }

    StudioFramework framework;
    std::shared_ptr<FakeLxSDK> sdk = FakeLxSDK::Install();
    int callbacks = 0;
};

// One row of the interstitial rules. With the defaults a request needs 60 seconds since the last
// interstitial and 60 seconds of lifetime play; 59 in either place refuses it. With a frequency of
// 3 the request itself counts: one earlier request makes it the second, which is refused, and two
// make it the third, which is shown.
struct InterstitialCase {
    // Becomes part of the test's name, so it must be unique in its suite and hold only letters,
    // digits or underscores.
    const char* name;
    Values remote;
    int lifetimeSeconds;
    int secondsSinceLast;
    int earlierRequests;  // refused requests since the last reset
    bool sdkReady;
    bool shown;
};

class InterstitialRules : public AdManagerTest, public testing::WithParamInterface<InterstitialCase> {};

// Sets the row's state, makes one request and checks the decision and the moment of the callback.
// A shown request calls back when the ad ends, so after the frames both kinds have called back
// exactly once.
TEST_P(InterstitialRules, ShowTheRequestOnlyWhenEveryRuleHolds)
{
    const InterstitialCase& row = GetParam();
    Start(row.remote);
    Play(row.secondsSinceLast);
    // Play has raised the lifetime too, so the row's value must overwrite it here; set before
    // Play, the 59-second row would reach the request with 119.
    Engine::PlayerPrefs::SetInt(SDKManager::kTimeInGameKey, row.lifetimeSeconds);
    // Refused requests still count towards the frequency, which is how the row's earlier requests
    // build up.
    for (int i = 0; i < row.earlierRequests; ++i)
        ASSERT_FALSE(RequestInterstitial());
    sdk->interstitialReady = row.sdkReady;
    // Cleared because the earlier refused requests have each called back already.
    callbacks = 0;
    EXPECT_EQ(RequestInterstitial(), row.shown);
    EXPECT_EQ(callbacks, row.shown ? 0 : 1);  // a refused request calls back at once
    FinishAds();
    EXPECT_EQ(callbacks, 1);
}

// The dependency value 2 makes either rule enough: 3600 seconds pass on the first request, 3599 do
// not, and the second request passes after just 10 seconds. Neither rule helps when the SDK has
// nothing ready.
INSTANTIATE_TEST_SUITE_P(
    Cases, InterstitialRules,
    testing::Values(
        InterstitialCase{"DefaultsAtAMinute", {}, 60, 60, 0, true, true},
        InterstitialCase{"DefaultsTooSoon", {}, 60, 59, 0, true, false},
        InterstitialCase{"DefaultsTooLittleLifetimePlay", {}, 59, 60, 0, true, false},
        InterstitialCase{"DefaultsNothingReady", {}, 60, 60, 0, false, false},
        InterstitialCase{"AllOff", {{"INTERSTITIALS_ACTIVE", "false"}}, 60, 60, 0, true, false},
        InterstitialCase{"PlacementOff", {{"interstitials_disabled_i_trade", "true"}}, 60, 60, 0, true, false},
        InterstitialCase{
            "PlacementKeyIsLowerCase", {{"interstitials_disabled_I_TRADE", "true"}}, 60, 60, 0, true, true},
        InterstitialCase{"ShorterTime", {{"INTERSTITIAL_AD_TIME_INTERVAL", "30"}}, 60, 30, 0, true, true},
        InterstitialCase{
            "BothRulesFrequencyShort", {{"INTERSTITIAL_AD_FREQUENCY_INTERVAL", "3"}}, 60, 60, 1, true, false},
        InterstitialCase{"BothRulesFrequencyMet", {{"INTERSTITIAL_AD_FREQUENCY_INTERVAL", "3"}}, 60, 60, 2, true, true},
        InterstitialCase{
            "EitherRuleAfterAnHour", {{"INTERSTITIAL_AD_INTERVAL_DEPENDENCY", "2"}}, 3600, 3600, 0, true, true},
        InterstitialCase{
            "EitherRuleFirstRequest", {{"INTERSTITIAL_AD_INTERVAL_DEPENDENCY", "2"}}, 3600, 3599, 0, true, false},
        InterstitialCase{
            "EitherRuleSecondRequest", {{"INTERSTITIAL_AD_INTERVAL_DEPENDENCY", "2"}}, 100, 10, 1, true, true},
        InterstitialCase{"EitherRuleAfterAnHourNothingReady",
                         {{"INTERSTITIAL_AD_INTERVAL_DEPENDENCY", "2"}},
                         3600,
                         3600,
                         0,
                         false,
                         false}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows timer and count through a close, a refusal and a failure. The close sets both to 0;
// after 59 more seconds a request is refused but counted, and at 60 the next is shown and makes
// the count 2. Its failure leaves 2 and 60 standing.
TEST_F(AdManagerTest, WithDefaultsTheFirstRequestAtAMinuteIsShownThenTheNextWaitsAMinuteAfterTheClose)
{
    Start({}, 0);
    sdk->interstitialReady = true;
    Play(60);
    ASSERT_TRUE(RequestInterstitial());
    EXPECT_EQ(AdManager::interstitialCount(), 1);
    EXPECT_EQ(AdManager::timeFromLastInterstitial(), 60);
    FinishAds();
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(AdManager::interstitialCount(), 0);
    EXPECT_EQ(AdManager::timeFromLastInterstitial(), 0);
    EXPECT_EQ(Lines(Engine::LogType::Log), (Strings{"Interstitial Show", "Resetting Interstitial, time too? True"}));

    Play(59);
    EXPECT_FALSE(RequestInterstitial());
    Play(1);
    sdk->interstitialOutcome = FakeLxSDK::InterstitialOutcome::Fail;
    ASSERT_TRUE(RequestInterstitial());
    FinishAds();
    EXPECT_EQ(callbacks, 3);
    EXPECT_EQ(AdManager::interstitialCount(), 2);  // a failed show resets nothing
    EXPECT_EQ(AdManager::timeFromLastInterstitial(), 60);
    EXPECT_TRUE(RequestInterstitial());  // so the next request is eligible at once
}

// No seconds are played, so the count decides alone: the first request is refused, the second is
// shown, and its close puts the count back to 0, which repeats the pattern.
TEST_F(AdManagerTest, WithEitherRuleEverySecondRequestIsShown)
{
    Start({{"INTERSTITIAL_AD_INTERVAL_DEPENDENCY", "2"}});
    sdk->interstitialReady = true;
    std::vector<bool> shown;
    for (int i = 0; i < 4; ++i) {
        shown.push_back(RequestInterstitial());
        FinishAds();
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(callbacks, 4);
}

// One row for what a watched video does to a count of 2 and a time of 30.
// RESET_INTERSTITIAL_INTERVAL decides whether anything is reset, RV_RESET_INT_QUEUE whether the
// time goes with the count; with the first off, the second has no effect.
struct VideoResetCase {
    const char* name;
    const char* resetInterval;
    const char* resetQueue;
    int countAfter;
    int timeAfter;
    Strings log;
};

class VideoResets : public AdManagerTest, public testing::WithParamInterface<VideoResetCase> {};

TEST_P(VideoResets, AWatchedVideoResetsTheInterstitialTrackingAsTheRemoteKeysSay)
{
    const VideoResetCase& row = GetParam();
    Start({{"RESET_INTERSTITIAL_INTERVAL", row.resetInterval}, {"RV_RESET_INT_QUEUE", row.resetQueue}});
    Play(30);
    // Both are refused, as 30 seconds are short of the default 60, yet each raises the count.
    RequestInterstitial();
    RequestInterstitial();
    sdk->rewardedReady = true;
    std::vector<bool> results;
    AdManager::ShowRewarded(
        kWheel, [&results](bool watched) { results.push_back(watched); }, "");
    FinishAds();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(AdManager::interstitialCount(), row.countAfter);
    EXPECT_EQ(AdManager::timeFromLastInterstitial(), row.timeAfter);
    EXPECT_EQ(Lines(Engine::LogType::Log), row.log);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VideoResets,
    testing::Values(VideoResetCase{"CountOnly", "true", "false", 0, 30, {"Resetting Interstitial, time too? False"}},
                    VideoResetCase{"CountAndTime", "true", "true", 0, 0, {"Resetting Interstitial, time too? True"}},
                    VideoResetCase{"Nothing", "false", "true", 2, 30, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A refused video still answers its caller once with false, and its start action has run once by
// the end, while nothing reaches the SDK: no video, no no-fill report, no banner.
TEST_F(AdManagerTest, ReviewModeRefusesEveryAdAndTheBanner)
{
    Start({{"REVIEW_MODE", "1.0"}});
    framework.Engine().CreateObject("SDKManager").AddComponent<SDKManager>();
    framework.Engine().StepFrames(2);
    ASSERT_TRUE(SDKManager::reviewMode());
    // Both kinds are ready and a minute has passed, so the ordinary rules would let the ads
    // through and a refusal can come from review mode alone.
    sdk->rewardedReady = sdk->interstitialReady = true;
    Play(60);
    EXPECT_FALSE(AdManager::IsRewardedAvailable(kWheel, ""));
    EXPECT_FALSE(AdManager::IsInterstitialAvailable(kTrade, ""));
    EXPECT_FALSE(RequestInterstitial());
    AdManager::ShowBanner();
    std::vector<bool> results;
    int started = 0;
    AdManager::ShowRewarded(
        kWheel, [&results](bool watched) { results.push_back(watched); }, "", [&started] { ++started; });
    LxSDK::VideoDisplayEvent().Raise();  // a stray event of the SDK's own
    LxSDK::VideoSuccessEvent().Raise();
    FinishAds();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(sdk->rewardedShown.empty());
    EXPECT_TRUE(sdk->noRewardedVideoTracked.empty());
    EXPECT_EQ(sdk->bannerShows, 0);
}

// The request has already answered with false, so the three events raised afterwards must find no
// callback left: the results stay at one entry and the start action at one run.
TEST_F(AdManagerTest, ALateVideoEventAfterARefusedRequestRunsNoCallbackOfIt)
{
    Start({});
    std::vector<bool> results;
    int started = 0;
    AdManager::ShowRewarded(
        kWheel, [&results](bool watched) { results.push_back(watched); }, "", [&started] { ++started; });
    LxSDK::VideoFailEvent().Raise();
    LxSDK::VideoDisplayEvent().Raise();
    LxSDK::VideoSuccessEvent().Raise();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(started, 1);
}

// A callback may make the next request from inside itself. The manager therefore has to let go of
// a callback before running it; clearing it afterwards would drop the one the nested request has
// just stored.
TEST_F(AdManagerTest, ACallbackThatStartsTheNextRequestKeepsThatRequestsCallback)
{
    Start({});
    sdk->rewardedReady = true;
    Strings order;
    AdManager::ShowRewarded(
        kWheel,
        [&order](bool watched) {
            order.push_back(std::string("first ") + (watched ? "watched" : "not watched"));
            AdManager::ShowRewarded(
                kWheel, [&order](bool again) { order.push_back(again ? "second watched" : "no"); }, "");
        },
        "");
    FinishAds();
    EXPECT_EQ(order, (Strings{"first watched", "second watched"}));

    sdk->interstitialReady = true;
    sdk->interstitialOutcome = FakeLxSDK::InterstitialOutcome::Fail;
    // Meets the interval once for two shows: the failed one leaves the timer alone, so the nested
    // request is eligible without further play.
    Play(60);
    AdManager::ShowInterstitial(kTrade, [this, &order] {
        order.push_back("interstitial failed");
        sdk->interstitialOutcome = FakeLxSDK::InterstitialOutcome::Close;
        AdManager::ShowInterstitial(kTrade, [&order] { order.push_back("interstitial closed"); });
    });
    FinishAds();
    EXPECT_EQ(order, (Strings{"first watched", "second watched", "interstitial failed", "interstitial closed"}));
    EXPECT_EQ(sdk->interstitialsShown.size(), 2u);
}

// The first handler records the flag as it is during the event: a plain "started" shows that it is
// still false then, and it reads true after the frame.
TEST_F(AdManagerTest, RaisesAdStartedAndAdFinishedAroundAFullScreenAd)
{
    Start({});
    sdk->rewardedReady = true;
    Strings events;
    AdManager::adStarted().Connect(
        [&events] { events.push_back(AdManager::isWatchingAd() ? "started, watching" : "started"); });
    AdManager::adFinished().Connect([&events] { events.push_back("finished"); });
    AdManager::ShowRewarded(
        kWheel, [](bool) {}, "");
    framework.Engine().Step();
    EXPECT_TRUE(AdManager::isWatchingAd());
    FinishAds();
    EXPECT_FALSE(AdManager::isWatchingAd());
    EXPECT_EQ(events, (Strings{"started", "finished"}));  // the flag follows each event
}

// One row of the no-fill rules. Five shortages give 5 reports by default. Once per shortage gives
// 2, one for the first three and one for the last two, because the ready check between them ends
// the first shortage. A switched-off video or placement reports nothing and stays unavailable even
// when ready.
struct NoFillCase {
    const char* name;
    Values remote;
    int reports;  // no-fills reported over: three shortages, one ready check, two shortages
    bool availableWhenReady;
};

class NoFillRules : public AdManagerTest, public testing::WithParamInterface<NoFillCase> {};

TEST_P(NoFillRules, ReportARewardedVideoThatIsNotReadyAsTheRemoteKeysSay)
{
    const NoFillCase& row = GetParam();
    Start(row.remote);
    std::vector<bool> answers;
    for (bool ready : {false, false, false, true, false, false}) {
        sdk->rewardedReady = ready;
        answers.push_back(AdManager::IsRewardedAvailable(kWheel, ""));
    }
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false, row.availableWhenReady, false, false}));
    EXPECT_EQ(sdk->noRewardedVideoTracked, Strings(row.reports, "rv_wheel_spin"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoFillRules,
    testing::Values(NoFillCase{"EveryShortage", {}, 5, true},
                    NoFillCase{"OncePerShortage", {{"check_no_fill_once_per_variant", "true"}}, 2, true},
                    NoFillCase{"Unchecked", {{"check_no_fill", "false"}}, 0, true},
                    NoFillCase{"VideosOff", {{"video_active", "false"}}, 0, false},
                    NoFillCase{"PlacementOff", {{"rewarded_disabled_rv_wheel_spin", "true"}}, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct BannerCase {
    const char* name;
    Values remote;
    int shows;
};

class BannerRules : public AdManagerTest, public testing::WithParamInterface<BannerCase> {};

// The first hide and the second show must not reach the SDK, so an active banner ends with 1 show
// and 1 hide, and a switched-off one with none.
TEST_P(BannerRules, RequestTheBannerAtMostOncePerRun)
{
    Start(GetParam().remote);
    AdManager::HideBanner();
    AdManager::ShowBanner();
    AdManager::ShowBanner();
    AdManager::HideBanner();
    EXPECT_EQ(sdk->bannerShows, GetParam().shows);
    EXPECT_EQ(sdk->bannerHides, GetParam().shows);  // hiding only a banner that was requested
}

INSTANTIATE_TEST_SUITE_P(Cases, BannerRules,
                         testing::Values(BannerCase{"Active", {}, 1},
                                         BannerCase{"Off", {{"BANNERS_ACTIVE", "false"}}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Starts with one of the two reset keys missing. The count of 1 and the time of 30 both go to 0
// only if the values of the second fetch are in use.
TEST_F(AdManagerTest, ReadsTheResetKeysAgainEverySecondUntilBothArePresent)
{
    Start({{"RESET_INTERSTITIAL_INTERVAL", "true"}});
    Play(30);
    RequestInterstitial();
    ASSERT_TRUE(framework.Refetch({{"RESET_INTERSTITIAL_INTERVAL", "true"}, {"RV_RESET_INT_QUEUE", "true"}}));
    framework.Engine().StepFrames(70);  // the next read is due within a second
    sdk->rewardedReady = true;
    AdManager::ShowRewarded(
        kWheel, [](bool) {}, "");
    FinishAds();
    EXPECT_EQ(AdManager::timeFromLastInterstitial(), 0);
    EXPECT_EQ(AdManager::interstitialCount(), 0);
}

class FetchRVTest : public AdManagerTest {
protected:
    int Count(const std::string& line)
    {
        const Strings lines = Lines(Engine::LogType::Log);
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    Engine::GameObject& owner = framework.Engine().CreateObject("RewardButton");
    int fetched = 0;
};

// Frames of 0.25 s: a poll due a second after a check is due exactly on a frame.
constexpr double kFrame = 0.25;

// The first check runs inside the call, and 12 frames of 0.25 s bring three more at 1, 2 and 3
// seconds, hence 4. The fifth, at 4 seconds, finds the video, calls back and ends the poll.
TEST_F(FetchRVTest, PollsEverySecondUntilTheVideoIsAvailableThenCallsBackOnce)
{
    Start({});
    AdManager::FetchRV(owner, kWheel, [this] { ++fetched; });
    // Dropped because this owner already has a poll; had it been accepted, the 100 would stand out
    // in the count.
    AdManager::FetchRV(owner, kWheel, [this] { fetched += 100; });  // one poll per owner
    framework.Engine().StepFrames(12, kFrame);
    EXPECT_EQ(Count("starting fetch"), 1);
    EXPECT_EQ(Count("fetching RV"), 4);
    sdk->rewardedReady = true;
    framework.Engine().StepFrames(4, kFrame);
    EXPECT_EQ(fetched, 1);
    EXPECT_EQ(Count("fetching RV"), 5);
    framework.Engine().StepFrames(8, kFrame);
    EXPECT_EQ(fetched, 1);

    // With the video already there, the call's own first check succeeds, so the callback runs
    // before any frame.
    AdManager::FetchRV(owner, kWheel, [this] { ++fetched; });  // the finished poll is gone: a new one starts
    EXPECT_EQ(Count("starting fetch"), 2);
    EXPECT_EQ(fetched, 2);
}

// The poll ends at its next turn after the owner is destroyed, with one log line and no callback,
// even though the video becomes ready later. A new owner then gets its answer at once, so the
// ended poll does not block it.
TEST_F(FetchRVTest, StopsWhenItsOwnerIsGone)
{
    Start({});
    AdManager::FetchRV(owner, kWheel, [this] { ++fetched; });
    Engine::Destroy(owner);
    framework.Engine().StepFrames(12, kFrame);
    sdk->rewardedReady = true;
    framework.Engine().StepFrames(12, kFrame);
    EXPECT_EQ(fetched, 0);
    EXPECT_EQ(Count("fetching RV"), 1);
    EXPECT_EQ(Count("owner is null"), 1);
    Engine::GameObject& next = framework.Engine().CreateObject("NextButton");
    AdManager::FetchRV(next, kWheel, [this] { ++fetched; });
    EXPECT_EQ(fetched, 1);
}

}  // namespace
