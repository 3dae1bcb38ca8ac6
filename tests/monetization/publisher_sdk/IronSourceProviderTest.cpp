/*
 * Drives the provider against a fake ad network and checks both what reaches that network and what
 * the provider's listeners hear. A test creates and initializes the provider, raises the network's
 * callbacks by hand and steps engine frames to move time on. Results are read from the counters
 * and lists of the fakes, from the engine log and from a recorder connected to the provider's
 * events. Many outcomes wait for the end of the frame or for a timer, so the order of raise, step
 * and check is part of what is tested. Most tests begin with the network already started and
 * earlier events and log lines dropped.
 */
#include "monetization/publisher_sdk/IronSourceProvider.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/AttributionSdk.h"
#include "device/FakeAttributionSdk.h"
#include "device/FakeMediationSdk.h"
#include "device/MediationSdk.h"
#include "device/android/AdQuality.h"
#include "device/android/AudienceAds.h"
#include "device/android/DesktopAdQuality.h"
#include "device/android/DesktopAudienceAds.h"
#include "device/android/SystemMemory.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "monetization/publisher_sdk/LxSDK.h"
#include "monetization/publisher_sdk/PartType.h"
#include "monetization/publisher_sdk/PublisherSdk.h"
#include "tests/monetization/publisher_sdk/RecordingImpressionTracker.h"
#include "tests/support/FakeSdkFramework.h"
#include "tests/support/TestEngine.h"

namespace {

using Device::IMediationSdk;
using Halvern::Privacy::ConsentStatus;
using Halvern::Privacy::ConsentType;
using Lx::IronSourceProvider;
using Strings = std::vector<std::string>;

constexpr const char* kAppKey = "desktop-ironsource-app-key";  // the build's placeholder in the local configuration

// Every event of the provider, by name (with the placement where one comes), in order; and the frame it came in.
class ProviderEvents {
public:
    // The handlers capture this, so the recorder must stay at one address for as long as the
    // provider can raise events. The fixture therefore builds it in place with emplace and does
    // not move it afterwards.
    explicit ProviderEvents(Lx::IAdsProvider& provider)
    {
        Note(provider.AdFailEvent, "AdFail");
        Note(provider.EndOfAdEvent, "EndOfAd");
        Note(provider.InterstitialCachedSuccessfulEvent, "InterstitialCachedSuccessful");
        Note(provider.InterstitialCachedFailEvent, "InterstitialCachedFail");
        NotePlacement(provider.InterstitialDisplayEvent, "InterstitialDisplay");
        Note(provider.InterstitialClickedEvent, "InterstitialClicked");
        Note(provider.GetInterstitialRequestEvent, "GetInterstitialRequest");
        Note(provider.VideoCachedSuccessfulEvent, "VideoCachedSuccessful");
        Note(provider.VideoCachedFailEvent, "VideoCachedFail");
        NotePlacement(provider.VideoDisplayEvent, "VideoDisplay");
        Note(provider.VideoSuccessEvent, "VideoSuccess");
        NotePlacement(provider.VideoFailEvent, "VideoFail");
        Note(provider.VideoCanceledEvent, "VideoCanceled");
        Note(provider.GetVideoRequestEvent, "GetVideoRequest");
        Note(provider.BannerShowEvent, "BannerShow");
        Note(provider.BannerHideEvent, "BannerHide");
        Note(provider.BannerIsNotShownEvent, "BannerIsNotShown");
        NotePlacement(provider.ClickOnBannerEvent, "ClickOnBanner");
    }

    // Return the names noted since the last call.
    Strings Take() { return std::exchange(names, {}); }

    // The only list that Take empties. The two lists below keep growing, so after the first Take
    // their indexes no longer match this one; tests read just their last entry, which still
    // belongs to the newest event.
    Strings names;
    std::vector<double> realSeconds;  // when each came
    std::vector<std::int64_t> frames;

private:
    void Add(std::string name)
    {
        names.push_back(std::move(name));
        realSeconds.push_back(Engine::Time::realtimeSinceStartup());
        frames.push_back(Engine::Time::frameCount());
    }
    void Note(Engine::Event<>& event, std::string name)
    {
        event.Connect([this, name] { Add(name); });
    }
    void NotePlacement(Engine::Event<const std::string&>& event, std::string name)
    {
        event.Connect([this, name](const std::string& placement) { Add(name + " " + placement); });
    }
};

// The provider over the fake network, with the SDK's facade started on its local configuration, the framework's
// doubles and the device's ad-quality, audience-ads and attribution SDKs recording.
class IronSourceProviderTest : public testing::Test {
protected:
    // The members are built before this body runs, so the framework and the fakes exist when they
    // are registered here. They are put in place before the facade starts, and the tracker type is
    // set before a test initializes the provider that creates the tracker.
    IronSourceProviderTest()
    {
        // The advertising identifier starts as granted, which keeps the provider's consent warning
        // out of the log. The test about a denied identifier changes this after the start.
        framework->consent->Preset(ConsentType::AdvertisingIdentifier, ConsentStatus::Granted);
        Device::MediationSdk::Set(network);
        Device::AttributionSdk::Set(attribution);
        Device::Android::AdQuality::Set(adQuality);
        Device::Android::AudienceAds::Set(audience);
        Lx::LxSDK::SetImpressionTrackerType(LxTests::RecordingImpressionTracker::Type());
        Lx::LxSDK::Bind(std::make_shared<Lx::PublisherSdk>());
        Lx::LxSDK::StartLxSDK();  // the local configuration the provider reads
    }

    // Put the provider on its object and initialize it, as the facade does when the ads start.
    IronSourceProvider& Initialize(bool consent = true, bool autoInterstitialCaching = false)
    {
        // The recorder is connected before SetConsent and Initialize, so an event raised inside
        // either call is not missed. Consent goes first because the network, the ad-quality SDK
        // and the audience settings are expected to have it once Initialize returns.
        IronSourceProvider& created = engine.CreateObject("IronSourceProvider").AddComponent<IronSourceProvider>();
        events.emplace(created);
        created.SetConsent(consent);
        created.Initialize(autoInterstitialCaching);
        return created;
    }

    // Initialize the provider and let the network report its start; forget what that brought.
    IronSourceProvider& Started(bool autoInterstitialCaching = false)
    {
        // The step lets work put off to the end of the start's frame run before the recorder and
        // the log are cleared. With automatic caching that includes the first interstitial load,
        // whose network counter is not reset here.
        IronSourceProvider& started = Initialize(true, autoInterstitialCaching);
        network->SdkInitializationCompleted.Raise();
        engine.Step();
        events->Take();
        engine.Log().Clear();
        return started;
    }

    // Step frames of a 60th of a second for about `seconds` of real time.
    void Advance(double seconds) { engine.StepFrames(static_cast<int>(std::lround(seconds * 60))); }

    // Replaces the whole set of remote values rather than merging into it, and marks the
    // configuration as loaded. The tests call it before the provider is initialized.
    void SetRemote(Halvern::Firebase::IFirebaseRemoteConfig::Parameters values)
    {
        framework->remoteConfig->loaded = true;
        framework->remoteConfig->values = std::move(values);
    }

    // Gives null when the provider has no tracker yet or has one of another type. The cast
    // succeeds because the fixture registered the recording type. The first test asserts that the
    // result is not null; the impression tests use it directly.
    LxTests::RecordingImpressionTracker* Tracker(IronSourceProvider& provider) const
    {
        return dynamic_cast<LxTests::RecordingImpressionTracker*>(provider.ImpressionTracker());
    }

    // Declared first, so it is built before the other members and destroyed after them. The
    // recorder of events is declared last and goes first.
    Engine::TestEngine engine;
    std::shared_ptr<Lx::FakeSdkFramework> framework = Lx::FakeSdkFramework::Install();
    std::shared_ptr<Device::FakeMediationSdk> network = std::make_shared<Device::FakeMediationSdk>();
    std::shared_ptr<Device::FakeAttributionSdk> attribution = std::make_shared<Device::FakeAttributionSdk>();
    std::shared_ptr<Device::Android::DesktopAdQuality> adQuality =
        std::make_shared<Device::Android::DesktopAdQuality>();
    std::shared_ptr<Device::Android::DesktopAudienceAds> audience =
        std::make_shared<Device::Android::DesktopAudienceAds>();
    // Empty until Initialize fills it, so a test must call Initialize or Started before it reads
    // events.
    std::optional<ProviderEvents> events;
};

/* START */

TEST_F(IronSourceProviderTest, InitializeStartsTheNetworkWithTheKeyAndTheConsent)
{
    // Starting the facade in the fixture may have logged already, and the check below compares the
    // complete list of plain log messages.
    engine.Log().Clear();
    IronSourceProvider& provider = Initialize(true);
    EXPECT_EQ(network->initKeys, Strings{kAppKey});
    EXPECT_EQ(network->adaptersDebug, std::vector<bool>{true});
    EXPECT_EQ(network->clientSideCallbacks, std::vector<bool>{true});
    EXPECT_EQ(network->consents, std::vector<bool>{true});
    // The flag is the opposite of the consent: consent true gives "false" here, and the next test
    // has the reverse. The call at() throws when the key is absent, so a flag that was never sent
    // fails the test too.
    EXPECT_EQ(network->metaData.at("do_not_sell"), "false");
    EXPECT_EQ(adQuality->Initializations(), Strings{kAppKey});
    EXPECT_EQ(adQuality->Consents(), std::vector<bool>{true});
    ASSERT_EQ(audience->Settings().size(), 1u);
    // With consent one setting is sent, and its list of options is empty. Without consent no
    // setting is sent at all, so an empty list and a missing call mean different things.
    EXPECT_TRUE(audience->Settings()[0].options.empty());
    ASSERT_NE(Tracker(provider), nullptr);
    EXPECT_EQ(Tracker(provider)->Initializations(), 1);
    EXPECT_EQ(provider.ImpressionTracker(), Tracker(provider));
    LxTests::RecordingImpressionTracker* tracker = Tracker(provider);
    EXPECT_EQ(tracker->gameObject().name, "AdImpressionTracker");
    EXPECT_EQ(tracker->transform().parent(), &provider.transform());
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Log), (Strings{"START Init IronSource", "END Init IronSource"}));
    EXPECT_EQ(engine.Log().Dump().find(kAppKey), std::string::npos);  // the key is never logged

    // Initialize only asks for the start; the provider counts as initialized once the network
    // raises this callback.
    network->SdkInitializationCompleted.Raise();
    EXPECT_TRUE(provider.IronSourceInitialized());
    EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Log, "IronSourceProvider :: CompleteIronSourceInitialization"));
}

TEST_F(IronSourceProviderTest, WithoutConsentTheNetworkMayNotSellTheData)
{
    Initialize(false);
    EXPECT_EQ(network->consents, std::vector<bool>{false});
    EXPECT_EQ(network->metaData.at("do_not_sell"), "true");
    EXPECT_EQ(adQuality->Consents(), std::vector<bool>{false});
    EXPECT_TRUE(audience->Settings().empty());
}

TEST_F(IronSourceProviderTest, TheSegmentCarriesTheRemotePairsAndTheDevicesOwnValues)
{
    // The spaces, underscores and hyphens are dropped on the way to the segment: "Face
    // book_ads-int" arrives as "Facebookadsint". It is stored before Initialize because the
    // segment is sent during that call.
    Engine::PlayerPrefs::SetString("LxSDK_ad_source", "Face book_ads-int");
    // Names and values are paired by the number at their end. Number 2 has no value and is skipped
    // without ending the search, so number 3 is still found. Its remote value "1" loses to the
    // device's own memory size, and the name RAMMemory is sent just once.
    SetRemote({{"ironsource_custom_segment_name_1", "level"},
               {"ironsource_custom_segment_value_1", "7"},
               {"ironsource_custom_segment_name_2", "cohort"},  // no value: not sent
               {"ironsource_custom_segment_name_3", "RAMMemory"},
               {"ironsource_custom_segment_value_3", "1"}});
    Initialize();
    ASSERT_EQ(network->segments.size(), 1u);
    // Read from the same source as the provider's value instead of being written as a number, so
    // the test holds on machines with different amounts of memory.
    const std::string memory = std::to_string(Device::Android::SystemMemory::SizeMegabytes());
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(network->segments[0].customs,
              (Pairs{{"level", "7"}, {"RAMMemory", memory}, {"AdSource", "Facebookadsint"}}));

    engine.Log().Clear();
    network->SegmentReceived.Raise("whales");
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Log),
              Strings{"IronSourceProvider :: onSegmentReceivedEvent :: whales"});
}

TEST_F(IronSourceProviderTest, WithoutAnAdSourceTheSegmentHasNone)
{
    Initialize();
    ASSERT_EQ(network->segments.size(), 1u);
    // This test stores no ad source, and the AdSource pair is then left out instead of being sent
    // empty. The memory pair needs no remote configuration.
    ASSERT_EQ(network->segments[0].customs.size(), 1u);
    EXPECT_EQ(network->segments[0].customs[0].first, "RAMMemory");
}

/* BEFORE THE NETWORK'S START */

TEST_F(IronSourceProviderTest, BeforeTheStartNothingIsReadyAndOnlyTheBannerWishIsKept)
{
    IronSourceProvider& provider = Initialize();
    // The network claims to have both kinds of ad, so the refusals below come from the provider
    // not having started and not from a lack of ads.
    network->interstitialReady = true;
    network->rewardedVideoAvailable = true;
    EXPECT_FALSE(provider.IsInterstitialReady("I_TRADE"));
    EXPECT_FALSE(provider.IsVideoAvailable("RV_COLLECT"));
    provider.ShowAdWithLocation("I_TRADE");
    provider.ShowVideo("RV_COLLECT");
    provider.LoadInterstitial();
    provider.ShowBanner();
    // Failures of videos are reported at the end of a frame, so a few frames must pass before the
    // empty event list proves anything.
    engine.StepFrames(3);
    EXPECT_TRUE(network->interstitialsShown.empty());
    EXPECT_TRUE(network->rewardedVideosShown.empty());
    EXPECT_EQ(network->interstitialLoads, 0);
    EXPECT_EQ(network->bannerLoads, 0);
    EXPECT_TRUE(provider.BannerWanted());
    EXPECT_TRUE(events->Take().empty());  // not even a failure

    network->SdkInitializationCompleted.Raise();
    engine.StepFrames(3);
    EXPECT_EQ(network->bannerLoads, 0);  // the wish alone shows nothing
    provider.ShowBanner();
    EXPECT_EQ(network->bannerLoads, 1);
}

/* INTERSTITIALS */

struct LoadCase {
    const char* name;
    // Real time between the two load calls. It must lie clearly on one side of the five-second
    // limit, since the test steps whole frames.
    double secondsApart;
    int networkLoads;
};

class IronSourceProviderLoadTest : public IronSourceProviderTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(IronSourceProviderLoadTest, ALoadThatNeverAnsweredHoldsBackANewOneForFiveSeconds)
{
    IronSourceProvider& provider = Started();
    // Neither a ready nor a failed callback is raised in this test, so elapsed time alone decides.
    // After 2 seconds, or 120 frames, the second call is dropped; after 6 seconds, or 360 frames,
    // it goes through.
    provider.LoadInterstitial();
    Advance(GetParam().secondsApart);
    provider.LoadInterstitial();
    EXPECT_EQ(network->interstitialLoads, GetParam().networkLoads);
    // The parentheses matter: they build a list that repeats the name networkLoads times. A load
    // that is held back therefore raises no request event either.
    EXPECT_EQ(events->Take(), Strings(GetParam().networkLoads, "GetInterstitialRequest"));
}

INSTANTIATE_TEST_SUITE_P(Cases, IronSourceProviderLoadTest,
                         testing::Values(LoadCase{"TwoSecondsApart", 2.0, 1}, LoadCase{"SixSecondsApart", 6.0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IronSourceProviderTest, ACappedPlacementIsNotReadyAndLoadsNothing)
{
    IronSourceProvider& provider = Started();
    // The network has an interstitial, so the refusal of I_CAPPED comes from its cap alone, and
    // I_TRADE shows that a cap holds for one placement and not for the others.
    network->interstitialReady = true;
    network->cappedInterstitials = {"I_CAPPED"};
    EXPECT_FALSE(provider.IsInterstitialReady("I_CAPPED"));
    EXPECT_TRUE(provider.IsInterstitialReady("I_TRADE"));
    provider.ShowAdWithLocation("I_CAPPED");
    EXPECT_EQ(network->interstitialLoads, 1);  // the capped show asks for a load, the query never does
    EXPECT_TRUE(network->interstitialsShown.empty());
}

TEST_F(IronSourceProviderTest, WithNoInterstitialTheReadinessQueryStartsALoad)
{
    IronSourceProvider& provider = Started();
    // The query has a side effect. Automatic caching is off and nothing else asks for a load, so
    // the single load counted below was started by the question itself.
    EXPECT_FALSE(provider.IsInterstitialReady("I_TRADE"));
    EXPECT_EQ(network->interstitialLoads, 1);
}

TEST_F(IronSourceProviderTest, LoadFailuresRetryAfterGrowingPausesUntilOneIsReady)
{
    IronSourceProvider& provider = Started();
    provider.LoadInterstitial();
    // After the k-th failure in a row: 2^(k/2) seconds, just before and just after.
    for (const double pause : {1.414, 2.0, 2.828}) {
        // The first pause is 2^(1/2), about 1.414 seconds. The test steps 1.364 seconds, rounded
        // to 82 frames, and sees no load; six more frames make about 1.467 seconds and the load is
        // there. A failure counts as an answer, so the five-second hold does not delay these
        // retries.
        const int loads = network->interstitialLoads;
        network->InterstitialLoadFailed.Raise(IMediationSdk::Error{509, "No fill"});
        Advance(pause - 0.05);
        EXPECT_EQ(network->interstitialLoads, loads) << pause;
        Advance(0.1);
        EXPECT_EQ(network->interstitialLoads, loads + 1) << pause;
    }
    network->InterstitialReady.Raise();  // the count starts again
    network->InterstitialLoadFailed.Raise(IMediationSdk::Error{509, "No fill"});
    // Had the ready callback not reset the count, this would be the fourth failure in a row, with
    // a pause of 2^(4/2) = 4 seconds. A load within 1.45 seconds, or 87 frames, shows that the
    // pause is back at 1.414.
    const int loads = network->interstitialLoads;
    Advance(1.45);
    EXPECT_EQ(network->interstitialLoads, loads + 1);
    const Strings seen = events->Take();
    // The recorded list also holds the load requests, so names are counted instead of comparing
    // the whole list. The four failures are three from the loop and one after the ready callback.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "InterstitialCachedFail"), 4);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "InterstitialCachedSuccessful"), 1);
}

TEST_F(IronSourceProviderTest, WithAutomaticCachingTheFirstLoadComesAtTheEndOfTheStartsFrame)
{
    // Started would not do here, because it steps the very frame in which the load comes and the
    // check for zero loads could not be made.
    IronSourceProvider& provider = Initialize(true, true);
    static_cast<void>(provider);
    network->SdkInitializationCompleted.Raise();
    EXPECT_EQ(network->interstitialLoads, 0);
    engine.Step();
    EXPECT_EQ(network->interstitialLoads, 1);
}

TEST_F(IronSourceProviderTest, AShownInterstitialClosesAndLoadsTheNext)
{
    IronSourceProvider& provider = Started();
    network->interstitialReady = true;
    provider.ShowAdWithLocation("I_TRADE");
    provider.ShowAdWithLocation("I_TRADE");  // one show at a time
    EXPECT_EQ(network->interstitialsShown, Strings{"I_TRADE"});
    // These callbacks carry no placement, so the I_TRADE in the display event is the one the
    // provider kept from the show call. Opened and show-succeeded together give a single display
    // event.
    network->InterstitialOpened.Raise();
    network->InterstitialShowSucceeded.Raise();
    network->InterstitialClicked.Raise();
    network->interstitialReady = false;
    network->InterstitialClosed.Raise();
    network->InterstitialClosed.Raise();  // a stray second close ends nothing more
    EXPECT_EQ(events->Take(),
              (Strings{"InterstitialDisplay I_TRADE", "InterstitialClicked", "EndOfAd", "GetInterstitialRequest"}));
    EXPECT_EQ(network->interstitialLoads, 1);

    network->interstitialReady = true;
    provider.ShowAdWithLocation("I_SHOP");
    // No frame is stepped before the check: a failed interstitial show is reported at once, unlike
    // a failed video show, which waits for the end of the frame. No display event comes, as the ad
    // never opened.
    network->InterstitialShowFailed.Raise(IMediationSdk::Error{520, "busy"});
    EXPECT_EQ(events->Take(), (Strings{"AdFail"}));  // the load is held back: the last one has not answered
}

/* REWARDED VIDEOS */

struct CloseCase {
    const char* name;
    // Must stay below 0.95, because the test subtracts it from 0.95 to get the time still to step.
    std::optional<double> rewardAfterCloseSeconds;  // none: no reward callback
    const char* outcome;
};

class IronSourceProviderCloseTest : public IronSourceProviderTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(IronSourceProviderCloseTest, TheOutcomeComesASecondAfterTheClose)
{
    IronSourceProvider& provider = Started();
    network->rewardedVideoAvailable = true;
    provider.ShowVideo("RV_COLLECT");
    EXPECT_TRUE(provider.IsVideoShowed());
    EXPECT_EQ(network->rewardedVideosShown, Strings{"RV_COLLECT"});
    network->RewardedVideoOpened.Raise();
    network->RewardedVideoClosed.Raise();
    EXPECT_FALSE(provider.IsVideoShowed());
    const double closedAt = Engine::Time::realtimeSinceStartup();
    if (const auto after = GetParam().rewardAfterCloseSeconds) {
        Advance(*after);
        network->RewardedVideoRewarded.Raise(IMediationSdk::Placement{"RV_COLLECT", "Coins", 1});
    }
    // Brings both cases to 0.95 seconds after the close: 30 and then 27 frames with the reward at
    // 0.5, or 57 at once without it. The next check shows that a reward which has already arrived
    // is still not reported before the second is over.
    Advance(0.95 - (GetParam().rewardAfterCloseSeconds ? *GetParam().rewardAfterCloseSeconds : 0.0));
    EXPECT_EQ(events->Take(), (Strings{"GetVideoRequest", "VideoDisplay RV_COLLECT"}));
    Advance(0.1);
    EXPECT_EQ(events->Take(), Strings{GetParam().outcome});
    // A timer can only fire on a frame, and a frame lasts about 0.017 seconds, so the tolerance
    // leaves room for one frame of delay. Take has emptied the names, but the times are still
    // there.
    EXPECT_NEAR(events->realSeconds.back() - closedAt, 1.0, 0.02);
}

INSTANTIATE_TEST_SUITE_P(Cases, IronSourceProviderCloseTest,
                         testing::Values(CloseCase{"RewardHalfASecondAfterTheClose", 0.5, "VideoSuccess"},
                                         CloseCase{"NoReward", std::nullopt, "VideoCanceled"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Asks for a video from inside a frame, as the game does.
class VideoAsker final : public Engine::Behaviour {
public:
    // Neither this pointer nor the one to the recorder is owned. Both must be set before ask
    // becomes true, since Update uses them unchecked.
    IronSourceProvider* provider = nullptr;
    bool ask = false;
    std::int64_t askedInFrame = -1;
    // How many names the recorder held just after ShowVideo returned. It counts everything since
    // the last Take, so the list must be empty before the call for zero to mean that the call
    // raised nothing.
    std::size_t eventsDuringTheCall = 0;
    ProviderEvents* events = nullptr;

protected:
    void Update() override
    {
        // Clears the flag as it reads it, so one setting of ask leads to one call and later frames
        // do nothing.
        if (!std::exchange(ask, false)) return;
        askedInFrame = Engine::Time::frameCount();
        provider->ShowVideo("RV_WHEEL");
        eventsDuringTheCall = events->names.size();
    }
};

TEST_F(IronSourceProviderTest, AVideoThatIsNotAvailableFailsAtTheEndOfTheFrameOfTheCall)
{
    IronSourceProvider& provider = Started();
    VideoAsker& asker = engine.CreateObject("Asker").AddComponent<VideoAsker>();
    asker.provider = &provider;
    asker.events = &*events;
    engine.Step();
    asker.ask = true;
    engine.Step();
    // Read together with the frame check below: the failure had not come when ShowVideo returned,
    // yet it carries the same frame number. Code that calls ShowVideo can thus finish its own work
    // before it hears of the failure.
    EXPECT_EQ(asker.eventsDuringTheCall, 0u);
    EXPECT_EQ(events->Take(), Strings{"VideoFail RV_WHEEL"});
    EXPECT_EQ(events->frames.back(), asker.askedInFrame);
    EXPECT_TRUE(network->rewardedVideosShown.empty());
    EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Log, "IronSourceProvider :: ShowVideoForCoin :: RV_WHEEL"));
    EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Log, "IronSourceProvider :: showRewardedVideo FAIL"));
}

TEST_F(IronSourceProviderTest, AFailedVideoShowFailsAtTheEndOfTheFrame)
{
    IronSourceProvider& provider = Started();
    network->rewardedVideoAvailable = true;
    network->cappedRewardedVideos = {"RV_CAPPED"};
    EXPECT_FALSE(provider.IsVideoAvailable("RV_CAPPED"));
    provider.ShowVideo("RV_COLLECT");
    network->RewardedVideoShowFailed.Raise(IMediationSdk::Error{520, "busy"});
    EXPECT_FALSE(provider.IsVideoShowed());
    // The showing state is cleared inside the callback, but the failure event waits for the step.
    // GetVideoRequest was raised by the show itself; a video that is not available fails without
    // it.
    EXPECT_EQ(events->Take(), Strings{"GetVideoRequest"});
    engine.Step();
    EXPECT_EQ(events->Take(), Strings{"VideoFail RV_COLLECT"});
}

TEST_F(IronSourceProviderTest, AvailabilityChangesAreTheVideoCacheEvents)
{
    Started();
    network->RewardedVideoAvailabilityChanged.Raise(true);
    network->RewardedVideoAvailabilityChanged.Raise(false);
    EXPECT_EQ(events->Take(), (Strings{"VideoCachedSuccessful", "VideoCachedFail"}));
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Log),
              (Strings{"IronSourceProvider :: VideoAvailabilityChangedEvent :: True",
                       "IronSourceProvider :: VideoAvailabilityChangedEvent :: False"}));
}

TEST_F(IronSourceProviderTest, AdvertisingIdentifierWithoutConsentWarnsAndGoesOn)
{
    IronSourceProvider& provider = Started();
    // Consent is withdrawn after the start, so the warning shows that the provider looks at it
    // when asked about a video and not just once at initialization. The answer stays true, and a
    // single warning is logged.
    framework->consent->Preset(ConsentType::AdvertisingIdentifier, ConsentStatus::Denied);
    network->rewardedVideoAvailable = true;
    EXPECT_TRUE(provider.IsVideoAvailable("RV_COLLECT"));
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Warning), Strings{"Advertising identifier consent not granted!"});
}

/* IMPRESSIONS */

struct ImpressionCase {
    const char* name;
    const char* disableSending;  // the remote "LxSDK_DISABLE_SENDING_IMPRESSION_DATA_IS"
    // Concerns the tracker alone. Analytics and attribution are expected to get the impression in
    // both cases.
    bool tracked;
};

class IronSourceProviderImpressionTest : public IronSourceProviderTest,
                                         public testing::WithParamInterface<ImpressionCase> {};

TEST_P(IronSourceProviderImpressionTest, APaidImpressionGoesToTheTrackerAnalyticsAndAttribution)
{
    SetRemote({{"LxSDK_DISABLE_SENDING_IMPRESSION_DATA_IS", GetParam().disableSending}});
    IronSourceProvider& provider = Started();
    IMediationSdk::Impression impression;
    impression.revenue = 0.002;
    impression.adNetwork = "X";
    impression.adUnit = "rewarded_video";
    impression.instanceName = "Bidding";
    // The tracker receives this raw data whole, while analytics and attribution are built from the
    // separate fields above.
    impression.allData = Engine::JsonNode{{"adNetwork", "X"}, {"revenue", 0.002}};
    network->ImpressionDataReady.Raise(impression);

    const auto& tracked = Tracker(provider)->Impressions();
    ASSERT_EQ(tracked.size(), GetParam().tracked ? 1u : 0u);
    if (GetParam().tracked) {
        EXPECT_EQ(tracked[0].impression, impression.allData);
        // The spelling depends on the receiver: "IronSource" for the tracker, "ironSource" for
        // analytics and attribution. The comparisons are case-sensitive, so the two must not be
        // merged into one constant.
        EXPECT_EQ(tracked[0].mediation, "IronSource");
        EXPECT_EQ(tracked[0].revenue, 0.002);
    }
    ASSERT_EQ(framework->analytics->events.size(), 1u);
    const Halvern::Firebase::AnalyticsParameters expected{{"ad_platform", std::string("ironSource")},
                                                          {"ad_source", std::string("X")},
                                                          {"ad_format", std::string("rewarded_video")},
                                                          {"ad_unit_name", std::string("Bidding")},
                                                          {"currency", std::string("USD")},
                                                          {"value", 0.002}};
    EXPECT_EQ(framework->analytics->events[0], (Lx::RecordingAnalyticsService::LoggedEvent{"ad_impression", expected}));
    ASSERT_EQ(attribution->adRevenues.size(), 1u);
    EXPECT_EQ(attribution->adRevenues[0],
              (Device::FakeAttributionSdk::AdRevenue{
                  "X", "ironSource", 0.002, "USD", {{"ad_format", "rewarded_video"}, {"ad_unit_name", "Bidding"}}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, IronSourceProviderImpressionTest,
                         testing::Values(ImpressionCase{"Sent", "FALSE", true},
                                         ImpressionCase{"SendingDisabled", "TRUE", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IronSourceProviderTest, AnImpressionWithoutRevenueIsIgnored)
{
    IronSourceProvider& provider = Started();
    IMediationSdk::Impression impression;
    // The revenue keeps its default, and a network name alone is not enough: none of the three
    // receivers hears of the impression.
    impression.adNetwork = "X";
    network->ImpressionDataReady.Raise(impression);
    EXPECT_TRUE(Tracker(provider)->Impressions().empty());
    EXPECT_TRUE(framework->analytics->events.empty());
    EXPECT_TRUE(attribution->adRevenues.empty());
}

/* BANNER */

TEST_F(IronSourceProviderTest, ALoadedBannerShowsWhenWantedAndHidesAtTheEndOfTheFrame)
{
    IronSourceProvider& provider = Started();
    provider.ShowBanner();
    provider.ShowBanner();  // a load runs: nothing more
    EXPECT_EQ(network->bannerLoads, 1);
    network->BannerLoaded.Raise();
    EXPECT_TRUE(provider.IsBannerShowed());
    // Two show events are expected although a single load ran, so a listener must not take each
    // event for a newly visible banner.
    EXPECT_EQ(events->Take(), (Strings{"BannerShow", "BannerShow"}));

    provider.HideBanner();
    // The state and the network change inside HideBanner, while the hide event comes only with the
    // next step. A listener therefore learns of it later than code that asks IsBannerShowed.
    EXPECT_FALSE(provider.IsBannerShowed());
    EXPECT_EQ(network->bannerHides, 1);
    EXPECT_TRUE(events->Take().empty());
    engine.Step();
    EXPECT_EQ(events->Take(), Strings{"BannerHide"});
    EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Log, "IronSourceProvider OnBannerHide"));

    provider.ShowBanner();  // loaded: displayed at once
    EXPECT_EQ(network->bannerDisplays, 1);
    // The counters run over the whole test. There is still just the first load, so hiding keeps
    // the loaded banner for the next show.
    EXPECT_EQ(network->bannerLoads, 1);
    EXPECT_EQ(events->Take(), Strings{"BannerShow"});
}

TEST_F(IronSourceProviderTest, ABannerHiddenWhileLoadingIsHiddenAsItArrives)
{
    IronSourceProvider& provider = Started();
    provider.ShowBanner();
    // Hiding withdraws the wish but does not stop the load. When the banner arrives the show event
    // is raised all the same, with IsBannerShowed false, and the hide event follows at the end of
    // the frame.
    provider.HideBanner();
    EXPECT_FALSE(provider.BannerWanted());
    network->BannerLoaded.Raise();
    EXPECT_FALSE(provider.IsBannerShowed());
    EXPECT_EQ(network->bannerHides, 1);
    engine.Step();
    EXPECT_EQ(events->Take(), (Strings{"BannerShow", "BannerHide"}));
}

TEST_F(IronSourceProviderTest, ABannerLoadFailureWhileWantedReloadsAtTheEndOfTheFrame)
{
    IronSourceProvider& provider = Started();
    provider.ShowBanner();
    network->BannerLoadFailed.Raise(IMediationSdk::Error{509, "No fill"});
    EXPECT_EQ(network->bannerDestroys, 1);
    EXPECT_EQ(events->Take(), Strings{"BannerIsNotShown"});
    // The failed banner is destroyed inside the callback, but the new load is not started there;
    // the count rises to 2 only after the step.
    EXPECT_EQ(network->bannerLoads, 1);
    engine.Step();
    EXPECT_EQ(network->bannerLoads, 2);

    provider.HideBanner();  // no longer wanted: a failure does not reload
    network->BannerLoadFailed.Raise(IMediationSdk::Error{509, "No fill"});
    engine.Step();
    EXPECT_EQ(network->bannerLoads, 2);
}

TEST_F(IronSourceProviderTest, ABannerClickNamesTheNetwork)
{
    Started();
    // The callback names no placement. The string in this event is the network's name, where the
    // display events carry a placement.
    network->BannerClicked.Raise();
    EXPECT_EQ(events->Take(), Strings{"ClickOnBanner IronSource"});
}

TEST_F(IronSourceProviderTest, PauseAndResumeReachTheNetwork)
{
    Started();
    engine.Step();
    // The pause is sent through the engine and not by a call on the provider, so this also checks
    // that the provider listens for it and passes both values on in order.
    Engine::SendApplicationPause(true);
    Engine::SendApplicationPause(false);
    EXPECT_EQ(network->pauses, (std::vector<bool>{true, false}));
}

}  // namespace
