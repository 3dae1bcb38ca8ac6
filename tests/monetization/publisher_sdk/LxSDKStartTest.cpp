/*
 * Drives the facade from its start to the running ads and checks what each step waits for. Tests
 * set consents, settings and remote state on the fakes of an SdkWorld, start the facade, then step
 * frames or run time until the ads are up. The path is: a known analytics consent creates the
 * attribution provider, then come the optional waits for the remote configuration, the timer and
 * the conversion answer, and last the ads provider is created. The fakes record the calls they
 * receive and raise events by hand, so most tests compare whole lists of calls, events or log
 * messages. Later tests cover the framework's start, the social SDK, device queries and missing
 * keys.
 */
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "framework/core/threading/ThreadUtility.h"
#include "monetization/publisher_sdk/BannerMechanism.h"
#include "monetization/publisher_sdk/InterstitialMechanism.h"
#include "monetization/publisher_sdk/LxCoreModules.h"
#include "monetization/publisher_sdk/LxSDK.h"
#include "monetization/publisher_sdk/RewardedMechanism.h"
#include "tests/monetization/publisher_sdk/FacadeEvents.h"
#include "tests/monetization/publisher_sdk/SdkWorld.h"

namespace {

using Engine::LogType;
using Halvern::Privacy::ConsentStatus;
using Halvern::Privacy::ConsentType;
using Lx::LxSDK;
using LxTests::SdkWorld;
using LxTests::Settings;
using Strings = std::vector<std::string>;

constexpr const char* kConsentWarning = "Consent is undefined! Configure the Consent Config Node.";

using LxTests::FacadeEvents;

// Starts from the shipped settings, applies the changes and then the removals, so a key named in
// both ends up absent. With({{"deepling_wait_time", "2.5"}}, {"deeplink_wait_time"}) adds the
// first key and drops the second.
Settings With(std::initializer_list<std::pair<const std::string, std::string>> changes,
              std::initializer_list<std::string> removed = {})
{
    Settings settings = LxTests::ShippedSettings();
    for (const auto& [key, value] : changes)
        settings[key] = value;
    for (const std::string& key : removed)
        settings.erase(key);
    return settings;
}

// A world whose every consent is granted and whose remote configuration has loaded: the ads start needs nothing
// but its own waits.
class LxSDKStartTest : public testing::Test {
protected:
    // The default turns the deep link wait off. With it on, a first launch would hold the ads back
    // for seconds and then for a conversion answer, which is longer than StartAds allows.
    explicit LxSDKStartTest(const Settings& settings = With({{"wait_for_deeplink", "FALSE"}}))
        : world(std::make_unique<SdkWorld>(settings))
    {
        // Consents and the loaded flag are set before any start, so a test that needs a different
        // state changes it in its own body or in a derived constructor.
        world->GrantAll();
        world->framework->remoteConfig->loaded = true;
    }

    /// Start, then run frames until the ads have started (or `seconds` passed); return whether they did.
    bool StartAds(double seconds = 1.0)
    {
        world->Start();
        return world->engine.RunUntil([] { return LxSDK::initializationComplete(); }, seconds);
    }

    std::unique_ptr<SdkWorld> world;
};

/* ONE FACADE */

TEST_F(LxSDKStartTest, ThreeStartsMakeOneFacadeObjectWithOneSetOfChildren)
{
    LxSDK::StartLxSDK();  // the launch controller
    world->engine.StepFrames(2);
    LxSDK::StartLxSDK();  // the studio's SDK manager
    world->engine.StepFrames(2);
    LxSDK::StartLxSDK();  // the game scene's root
    world->engine.StepFrames(2);
    ASSERT_TRUE(LxSDK::initializationComplete());
    EXPECT_EQ(SdkWorld::CountObjects("LxSDK"), 1);
    // Each child must exist once and hang directly under the facade object, so a repeated start
    // that built a second set or left one at the root would be caught.
    for (const char* child :
         {"InterstitialMechanism", "RewardedMechanism", "WhitelistMechanism", "DeviceRegionMechanism",
          "AnalyticsTracker", "AppsFlyerProvider", "BannerMechanism", "IronSourceProvider"}) {
        EXPECT_EQ(SdkWorld::CountObjects(child), 1) << child;
        const Engine::GameObject* object = Engine::GameObject::Find(child);
        ASSERT_NE(object, nullptr) << child;
        ASSERT_NE(object->transform().parent(), nullptr) << child;
        EXPECT_EQ(object->transform().parent()->gameObject().name, "LxSDK") << child;
    }
    // The list of calls shows more than the object counts do: a second initialization on the same
    // object would be seen only here.
    EXPECT_EQ(world->Attribution()->initializations.size(), 1u);
    // The consent is passed on before the initialization, and neither call is repeated by the
    // later starts.
    EXPECT_EQ(world->Provider()->calls, (Strings{"SetConsent(true)", "Initialize(true)"}));
}

TEST_F(LxSDKStartTest, AnOperationThatNeedsTheInstanceStartsTheSdk)
{
    EXPECT_EQ(SdkWorld::CountObjects("LxSDK"), 0);
    // The answer is false because no ads provider exists yet, but asking is enough to create the
    // facade and its children.
    EXPECT_FALSE(LxSDK::IsInterstitialReady("I_TRADE"));
    EXPECT_EQ(SdkWorld::CountObjects("LxSDK"), 1);
    EXPECT_EQ(SdkWorld::CountObjects("InterstitialMechanism"), 1);
}

TEST_F(LxSDKStartTest, OutsidePlayModeNothingStarts)
{
    Engine::Application::SetPlaying(false);
    LxSDK::StartLxSDK();
    EXPECT_EQ(LxSDK::Instance(), nullptr);
    EXPECT_EQ(SdkWorld::CountObjects("LxSDK"), 0);
    // The flag is set through a static call, so the test puts it back before it ends.
    Engine::Application::SetPlaying(true);
}

TEST_F(LxSDKStartTest, AfterTheFacadeObjectIsDestroyedEveryOperationIsRefused)
{
    ASSERT_TRUE(StartAds());
    LxTests::FakeAdsProvider* provider = world->Provider();
    provider->interstitialReady = true;
    provider->videoAvailable = true;
    // Shows that the ad was ready while the facade lived, so the false answers below come from its
    // absence and not from an empty provider.
    ASSERT_TRUE(LxSDK::IsInterstitialReady("I_TRADE"));
    Engine::Destroy(LxSDK::Instance()->gameObject());
    // Gives the requested destruction a frame to take effect before the calls below.
    world->engine.StepFrames(1);
    // Connected only now, so the list holds nothing from the first start.
    FacadeEvents events;
    LxSDK::StartLxSDK();
    EXPECT_EQ(LxSDK::Instance(), nullptr);
    EXPECT_FALSE(LxSDK::IsInterstitialReady("I_TRADE"));
    EXPECT_FALSE(LxSDK::IsRewardedReady("RV_WHEEL_SPIN", false));
    EXPECT_FALSE(LxSDK::IsRewardedShowed());
    LxSDK::ShowInterstitial("I_TRADE");
    LxSDK::ShowRewarded("RV_WHEEL_SPIN");
    LxSDK::ShowBanner();
    LxSDK::HideBanner();
    LxSDK::TrackNoRewardedVideo("rv_wheel_spin");
    LxSDK::StartCachingInterstitial();
    // A value that would normally be read from the settings comes back empty, as the read may not
    // start the facade a second time.
    EXPECT_EQ(LxSDK::GetLocalParameter("appId"), "");
    EXPECT_EQ(LxSDK::GetDeviceRegion(), "");
    // Frames are run because a refused show could otherwise still raise its failure event at the
    // end of the frame.
    world->engine.StepFrames(3);
    EXPECT_EQ(SdkWorld::CountObjects("LxSDK"), 0);
    EXPECT_TRUE(events.names.empty());
}

/* CONSENT */

TEST(LxSDKConsent, WhileTheAnalyticsConsentIsUnknownNoAttributionAndNoAdsStart)
{
    // Both configurable waits are turned off, which leaves the one unknown consent as the only
    // thing holding the ads back.
    SdkWorld world(With({{"wait_for_deeplink", "FALSE"}, {"initialize_after_remote_config", "FALSE"}}));
    world.framework->consent->Preset(ConsentType::PrivacyPolicy, ConsentStatus::Granted);
    world.framework->consent->Preset(ConsentType::AdvertisingIdentifier, ConsentStatus::Granted);
    world.Start();
    LxSDK::ShowBanner();
    world.engine.StepFrames(120);
    EXPECT_EQ(SdkWorld::CountObjects("AppsFlyerProvider"), 0);
    EXPECT_EQ(SdkWorld::CountObjects("IronSourceProvider"), 0);
    EXPECT_FALSE(LxSDK::initializationComplete());
    const Lx::BannerMechanism* banner = Lx::BannerMechanism::Instance();
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->BannerShouldBeShowed());  // refused before the ads start began
    world.framework->consent->Change(ConsentType::Analytics, ConsentStatus::Granted);
    ASSERT_TRUE(world.engine.RunUntil([] { return LxSDK::initializationComplete(); }, 1.0));
    // Runs well past the delay of about one second after which a queued banner is shown, so a wish
    // kept from before the grant would appear in the list of calls.
    world.engine.RunUntil([] { return false; }, 2.0);
    ASSERT_NE(world.Provider(), nullptr);
    EXPECT_EQ(world.Provider()->calls, (Strings{"SetConsent(true)", "Initialize(true)"}));  // no banner wish was kept
}

TEST(LxSDKConsent, AGrantFromAWorkerThreadCreatesTheProviderOnTheMainThreadAndTheAdsFollow)
{
    SdkWorld world(With({{"wait_for_deeplink", "FALSE"}, {"initialize_after_remote_config", "FALSE"}}));
    world.Start();
    world.engine.StepFrames(2);
    ASSERT_EQ(SdkWorld::CountObjects("AppsFlyerProvider"), 0);
    world.framework->consent->PresetAll(ConsentStatus::Granted);
    // The status change is reported from another thread, while engine objects may be created only
    // on the main one.
    world.framework->consent->ChangeOnWorker(ConsentType::Analytics, ConsentStatus::Granted);
    EXPECT_EQ(SdkWorld::CountObjects("AppsFlyerProvider"), 0);  // nothing made on the worker
    // The next frame carries the change over to the main thread, where the attribution provider is
    // created.
    world.engine.StepFrames(1);
    ASSERT_EQ(SdkWorld::CountObjects("AppsFlyerProvider"), 1);
    EXPECT_EQ(world.Attribution()->consent, std::optional<bool>(true));
    EXPECT_EQ(
        world.Attribution()->initializations,
        (std::vector<std::pair<std::string, std::string>>{{"fixture-appsflyer-id", "fixture-appsflyer-dev-key"}}));
    // The ads need one more frame of their own, as their start does not happen within the call
    // that created the attribution provider.
    world.engine.StepFrames(1);
    EXPECT_TRUE(LxSDK::initializationComplete());
    EXPECT_EQ(SdkWorld::CountObjects("IronSourceProvider"), 1);
}

TEST(LxSDKConsent, WhileTheFrameworkIsStoppedConsentChangesAreNotFollowed)
{
    SdkWorld world;
    world.Start();
    world.framework->DeinitializeCore();
    world.framework->consent->PresetAll(ConsentStatus::Granted);
    // With the core stopped, this change is not acted on, although it would otherwise create the
    // provider.
    world.framework->consent->Change(ConsentType::Analytics, ConsentStatus::Granted);
    EXPECT_EQ(SdkWorld::CountObjects("AppsFlyerProvider"), 0);
    world.framework->InitializeCore();  // its start checks the providers again
    EXPECT_EQ(SdkWorld::CountObjects("AppsFlyerProvider"), 1);
}

TEST(LxSDKConsent, TheAttributionConsentFlagFollowsTheAnalyticsConsent)
{
    SdkWorld world(With({{"wait_for_deeplink", "FALSE"}}));
    world.framework->consent->PresetAll(ConsentStatus::Granted);
    // Denied is a known answer, unlike Unknown. The provider is therefore still created, and only
    // the flag passed to it becomes false.
    world.framework->consent->Preset(ConsentType::Analytics, ConsentStatus::Denied);
    world.Start();
    ASSERT_NE(world.Attribution(), nullptr);
    EXPECT_EQ(world.Attribution()->consent, std::optional<bool>(false));
}

TEST(LxSDKConsent, TheAdCallsWarnWhileThePrivacyOrIdentifierConsentIsUnknown)
{
    SdkWorld world;
    // The identifier consent is left unknown; one unknown consent of the two is enough for the
    // warning.
    world.framework->consent->Preset(ConsentType::PrivacyPolicy, ConsentStatus::Granted);
    world.Start();
    // Drops what the start logged, so that only the warnings of the ad calls are compared.
    world.engine.Log().Clear();
    EXPECT_FALSE(LxSDK::IsInterstitialReady("I_TRADE"));
    LxSDK::ShowRewarded("RV_WHEEL_SPIN");
    LxSDK::HideBanner();  // no check
    // Three calls give two warnings: the readiness question and the rewarded show are checked, and
    // hiding the banner is not.
    EXPECT_EQ(world.engine.Log().Messages(LogType::Warning), (Strings{kConsentWarning, kConsentWarning}));
    // A denial also settles the question, so the same kind of calls must now stay silent.
    world.framework->consent->Preset(ConsentType::AdvertisingIdentifier, ConsentStatus::Denied);
    world.engine.Log().Clear();
    EXPECT_FALSE(LxSDK::IsRewardedReady("RV_WHEEL_SPIN", false));
    LxSDK::ShowBanner();
    EXPECT_TRUE(world.engine.Log().Messages(LogType::Warning).empty());
}

/* THE ADS START'S WAITS */

// One launch's waits before the ads start: the first-launch timer on real time, then the conversion answer.
struct WaitCase {
    const char* name;
    Settings settings;
    bool firstLaunch;
    // Zero means that no timer is expected, and the check before the end of the wait is then
    // skipped.
    double timedWaitSeconds;  // of real time, after the first frame
    // When true, the ads must stay off after the timer until the attribution provider reports an
    // answer.
    bool waitsForConversion;
};

class LxSDKWaitTest : public testing::TestWithParam<WaitCase> {
protected:
    LxSDKWaitTest() : world(GetParam().settings)
    {
        world.GrantAll();
        world.framework->remoteConfig->loaded = true;
        // A stored 0 marks a later launch, and an absent key means the first one. It has to be
        // written before the start that reads it.
        if (!GetParam().firstLaunch) Engine::PlayerPrefs::SetInt(LxSDK::kFirstSessionKey, 0);
    }

    SdkWorld world;
};

TEST_P(LxSDKWaitTest, StartsTheAdsAfterTheWaitsOfTheLaunch)
{
    const WaitCase& row = GetParam();
    world.Start();
    EXPECT_FALSE(LxSDK::initializationComplete());  // never inside the start: at least one frame
    if (row.timedWaitSeconds > 0) {
        // The predicate is constant false, so this only lets time pass. For a wait of 6.0 it stops
        // at 5.9, where the ads must still be off, and the next run goes on to about 6.1.
        world.engine.RunUntil([] { return false; }, row.timedWaitSeconds - 0.1);
        EXPECT_FALSE(LxSDK::initializationComplete()) << "before the timed wait ended";
    }
    world.engine.RunUntil([] { return false; }, 0.2);
    EXPECT_EQ(LxSDK::initializationComplete(), !row.waitsForConversion) << "after the timed wait";
    if (!row.waitsForConversion) return;
    // A further second or so of frames shows that time alone does not release the conversion wait.
    world.engine.StepFrames(60);
    EXPECT_FALSE(LxSDK::initializationComplete());
    // The answer starts the ads inside this call, so no frame is stepped before the checks.
    world.Attribution()->Answer(Lx::ConversionDataMap{{"af_status", "Organic"}});
    EXPECT_TRUE(LxSDK::initializationComplete());
    EXPECT_EQ(SdkWorld::CountObjects("IronSourceProvider"), 1);
}

// Unusable wait times ("abc", "Infinity") give the same 6.0 seconds as an absent key. The
// misspelled key is honoured when the correct one is absent. A later launch skips the timer but
// still waits for the conversion answer, while any value of "wait_for_deeplink" other than the
// exact "TRUE", such as "true", drops both waits.
INSTANTIATE_TEST_SUITE_P(
    Launches, LxSDKWaitTest,
    testing::Values(WaitCase{"FirstLaunchWithoutAWaitKey", With({}, {"deeplink_wait_time"}), true, 6.0, true},
                    WaitCase{"FirstLaunchShipped", With({}), true, 6.0, true},
                    WaitCase{"MisspelledKeyOnly", With({{"deepling_wait_time", "2.5"}}, {"deeplink_wait_time"}), true,
                             2.5, true},
                    WaitCase{"UnparsableWaitTime", With({{"deeplink_wait_time", "abc"}}), true, 6.0, true},
                    WaitCase{"NonFiniteWaitTime", With({{"deeplink_wait_time", "Infinity"}}), true, 6.0, true},
                    WaitCase{"InvariantCultureWaitTime", With({{"deeplink_wait_time", "1.5"}}), true, 1.5, true},
                    WaitCase{"LaterLaunch", With({}), false, 0.0, true},
                    WaitCase{"NoDeeplinkWait", With({{"wait_for_deeplink", "FALSE"}}), true, 0.0, false},
                    WaitCase{"LowerCaseFlagIsOff", With({{"wait_for_deeplink", "true"}}), true, 0.0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LxSDKWait, AnAnswerThatCameBeforeTheWaitEndedLetsTheAdsStartRightAfterIt)
{
    SdkWorld world(With({{"deeplink_wait_time", "2"}}));
    world.GrantAll();
    world.framework->remoteConfig->loaded = true;
    world.Start();
    // Given while the two-second timer is still running, so the ads must not start yet but must
    // not lose the answer either.
    world.Attribution()->Answer(std::nullopt);  // a failure counts as the answer
    world.engine.RunUntil([] { return false; }, 1.9);
    EXPECT_FALSE(LxSDK::initializationComplete());
    // Brings the total to about 2.1 seconds; the ads start without a second answer.
    world.engine.RunUntil([] { return false; }, 0.2);
    EXPECT_TRUE(LxSDK::initializationComplete());
}

class LxSDKRemoteConfigWaitTest : public testing::Test {
protected:
    LxSDKRemoteConfigWaitTest()
    {
        Engine::PlayerPrefs::SetInt(LxSDK::kFirstSessionKey, 0);  // a later launch: no timed wait
        world.GrantAll();
    }

    // Built before the constructor body runs, so the consents can be granted there. The start is
    // left to each test, which first chooses the state of the remote configuration.
    SdkWorld world{With({{"initialize_after_remote_config", "TRUE"}})};
};

TEST_F(LxSDKRemoteConfigWaitTest, ALoadedConfigurationIsNotWaitedFor)
{
    world.framework->remoteConfig->loaded = true;
    world.Start();
    // One frame takes the routine past the configuration check and on to waiting for the answer,
    // which then starts the ads at once.
    world.engine.StepFrames(1);
    world.Attribution()->Answer(std::nullopt);
    EXPECT_TRUE(LxSDK::initializationComplete());
}

TEST_F(LxSDKRemoteConfigWaitTest, TheAdsWaitForTheLoadAndAFailureReleasesThemToo)
{
    world.Start();
    // The conversion answer is already in, so from here on only the remote configuration holds the
    // ads back.
    world.Attribution()->Answer(std::nullopt);
    world.engine.StepFrames(30);
    EXPECT_FALSE(LxSDK::initializationComplete());
    // A failure ends the wait just as a success would; otherwise a device without a connection
    // would not get ads at all.
    world.framework->remoteConfig->FireLoadFailure();
    EXPECT_FALSE(LxSDK::initializationComplete());  // one frame still
    world.engine.StepFrames(1);
    EXPECT_TRUE(LxSDK::initializationComplete());
}

TEST_F(LxSDKRemoteConfigWaitTest, ConsentChangesWhileWaitingStartOneRoutine)
{
    world.Start();
    for (int i = 0; i < 3; ++i) {
        // Each change makes the facade check its providers again while a routine is already
        // waiting, which is the moment when a duplicate could be started.
        world.framework->consent->Change(ConsentType::AdvertisingIdentifier, ConsentStatus::Granted);
        world.engine.StepFrames(1);
    }
    world.framework->remoteConfig->FireLoadSuccess({});
    // Lets the routine move on from the configuration wait to subscribing for the conversion
    // answer.
    world.engine.StepFrames(3);
    // One handler is the facade's own; every routine that got this far would add one start on the answer.
    EXPECT_EQ(world.Attribution()->ReceivedConversionData.HandlerCount(), 2u);
    world.Attribution()->Answer(std::nullopt);
    EXPECT_TRUE(LxSDK::initializationComplete());
    EXPECT_EQ(SdkWorld::CountObjects("IronSourceProvider"), 1);
}

/* THE ADS START */

TEST_F(LxSDKStartTest, TheInitializationStartIsRaisedOnceBeforeTheProviderExists)
{
    int raised = 0;
    // Begins at -1 so that an event that was not raised differs from one raised while there were
    // no providers, which gives 0.
    int providersWhenRaised = -1;
    LxSDK::InitializationStartEvent().Connect([&] {
        ++raised;
        providersWhenRaised = SdkWorld::CountObjects("IronSourceProvider");
        // Asked from inside the event, the banner is accepted and queued, whereas a request made
        // before the ads start began is refused.
        LxSDK::ShowBanner();
    });
    ASSERT_TRUE(StartAds());
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(providersWhenRaised, 0);
    LxTests::FakeAdsProvider* provider = world->Provider();
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->calls, (Strings{"SetConsent(true)", "Initialize(true)"}));  // queued, not shown yet
    // The queued banner comes about a second after the start, so the run is slightly longer than
    // that.
    world->engine.RunUntil([] { return false; }, 1.1);
    EXPECT_EQ(provider->calls, (Strings{"SetConsent(true)", "Initialize(true)", "ShowBanner"}));
    // A consent change and another start both lead back to the ads start, which must not raise its
    // event again.
    world->framework->consent->Change(ConsentType::Analytics, ConsentStatus::Granted);
    LxSDK::StartLxSDK();
    world->engine.StepFrames(3);
    EXPECT_EQ(raised, 1);
}

class LxSDKManualCachingTest : public LxSDKStartTest {
protected:
    LxSDKManualCachingTest()
        : LxSDKStartTest(With({{"wait_for_deeplink", "FALSE"}, {"manual_interstitial_caching", "TRUE"}}))
    {
        // Runs after the base constructor has granted everything, so this denial is the state that
        // the start sees.
        world->framework->consent->Preset(ConsentType::PrivacyPolicy, ConsentStatus::Denied);
    }
};

TEST_F(LxSDKManualCachingTest, TheProviderStartsWithoutCachingAndWithThePrivacyConsent)
{
    ASSERT_TRUE(StartAds());
    // The two arguments come from different places: SetConsent(false) from the denied privacy
    // policy, and Initialize(false) from manual caching being on.
    EXPECT_EQ(world->Provider()->calls, (Strings{"SetConsent(false)", "Initialize(false)"}));
}

TEST_F(LxSDKStartTest, WithoutAConsentServiceTheAdsNeverStart)
{
    // Removed before the start. Without the service no consent can become known, so the
    // attribution provider, which comes first, is not created either.
    world->framework->consent = nullptr;
    world->Start();
    world->engine.StepFrames(60);
    EXPECT_FALSE(LxSDK::initializationComplete());
    EXPECT_EQ(SdkWorld::CountObjects("AppsFlyerProvider"), 0);
}

TEST_F(LxSDKStartTest, AHouseRewardedAdBeforeTheAdsStartEndsInItsEventsAndTheBannerComesBack)
{
    // The fixture granted this consent, so it is taken back before the start to keep the ads
    // provider away.
    world->framework->consent->Preset(ConsentType::Analytics, ConsentStatus::Unknown);  // the ads cannot start
    world->Start();
    world->engine.StepFrames(1);
    FacadeEvents events;
    Lx::BannerMechanism* banner = Lx::BannerMechanism::Instance();
    Lx::RewardedMechanism* rewarded = Engine::FindObjectOfType<Lx::RewardedMechanism>();
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(rewarded, nullptr);
    // What a house rewarded ad does through the mechanism: the banner makes way, the ad shows and pays.
    banner->FullscreenAdShowed();
    rewarded->VideoDisplayEvent.Raise("RV_WHEEL_SPIN");
    // The display alone keeps the banner away; it may return only when the ad has ended.
    EXPECT_TRUE(banner->InterstitialOnScreen());
    rewarded->VideoSuccessEvent.Raise();
    EXPECT_EQ(events.names, (Strings{"VideoDisplay", "VideoSuccess"}));
    EXPECT_FALSE(banner->InterstitialOnScreen());
    // A second round, ended by a cancel instead of a reward, must release the banner in the same
    // way.
    banner->FullscreenAdShowed();
    rewarded->VideoCanceledEvent.Raise();
    EXPECT_FALSE(banner->InterstitialOnScreen());
    using Logged = Lx::RecordingAnalyticsService::LoggedEvent;
    const std::vector<Logged> expected = {{"ad", {{"ad_type", "rewarded"}, {"ad_location", "RV_WHEEL_SPIN"}}},
                                          {"ad_video", {{"ad_location", "RV_WHEEL_SPIN"}}},
                                          {"ad_fill", {{"ad_type", "rewarded"}}}};
    // Compared after both rounds and in order. The location in the first two events is the one
    // raised with the display.
    EXPECT_EQ(world->framework->analytics->events, expected);
}

TEST_F(LxSDKStartTest, TheMechanismsAndTheProviderReachTheGameAsTheFacadesEvents)
{
    ASSERT_TRUE(StartAds());
    FacadeEvents events;
    LxTests::FakeAdsProvider* provider = world->Provider();
    // Without these two flags the shows below would end in failure events instead of reaching the
    // provider.
    provider->videoAvailable = true;
    provider->interstitialReady = true;
    LxSDK::ShowRewarded("RV_WHEEL_SPIN");
    // The fake only records a show, so the test raises the events that a real ad would cause.
    provider->VideoDisplayEvent.Raise("RV_WHEEL_SPIN");
    provider->VideoClickEvent.Raise();
    provider->VideoCanceledEvent.Raise();
    LxSDK::ShowInterstitial("I_TRADE");
    provider->InterstitialDisplayEvent.Raise("I_TRADE");
    provider->InterstitialClickedEvent.Raise();
    // The provider's end-of-ad event reaches the game as the interstitial's close.
    provider->EndOfAdEvent.Raise();
    provider->BannerShowEvent.Raise();
    EXPECT_EQ(events.names, (Strings{"VideoDisplay", "VideoClick", "VideoCancel", "InterstitialDisplay",
                                     "InterstitialClick", "InterstitialClose", "BannerDisplay"}));
    EXPECT_EQ(provider->calls, (Strings{"SetConsent(true)", "Initialize(true)", "ShowVideo(RV_WHEEL_SPIN)",
                                        "ShowAdWithLocation(I_TRADE)"}));
}

TEST_F(LxSDKStartTest, AnAdThatCannotBeShownFailsAtTheEndOfTheFrameNeverInsideTheCall)
{
    ASSERT_TRUE(StartAds());
    FacadeEvents events;
    // Neither availability flag was set on the fake provider, so both shows have to fail.
    LxSDK::ShowRewarded("RV_WHEEL_SPIN");
    LxSDK::ShowInterstitial("I_TRADE");
    // A caller may still be setting up its own state when it asks for an ad, so the failure must
    // not arrive before the call returns.
    EXPECT_TRUE(events.names.empty());
    world->engine.StepFrames(1);
    EXPECT_EQ(events.names, (Strings{"VideoFail", "InterstitialFail"}));
    // The video's failure reached the analytics tracker, whose probe (none configured here) finds no connection.
    world->engine.StepFrames(2);
    EXPECT_TRUE(world->engine.Log().Contains(Engine::LogType::Warning, "No internet connection"))
        << world->engine.Log().Dump();
}

TEST_F(LxSDKStartTest, AConversionAnswerWithDataReachesTheGameAndAFailureDoesNot)
{
    world->Start();
    FacadeEvents events;
    // An answer without data raises nothing for the game, although it does count as the answer
    // that the ads start waits for.
    world->Attribution()->Answer(std::nullopt);
    world->Attribution()->Answer(Lx::ConversionDataMap{{"af_status", "Organic"}, {"campaign", "winter"}});
    EXPECT_EQ(events.names, (Strings{"ReceivedConversionData 2"}));
}

TEST_F(LxSDKStartTest, ResumingAfterAPauseRaisesBackFromBackground)
{
    world->Start();
    // The frame lets the new objects settle before pause messages are sent to them.
    world->engine.StepFrames(1);
    FacadeEvents events;
    Engine::SendApplicationPause(false);  // no pause before: nothing
    Engine::SendApplicationPause(true);
    Engine::SendApplicationPause(false);
    EXPECT_EQ(events.names, (Strings{"BackFromBackground"}));
}

/* THE FRAMEWORK'S START */

TEST_F(LxSDKStartTest, TheFrameworksStartFetchesTheRemoteConfigurationAndWritesTheCrashKeys)
{
    world->framework->remoteConfig->loaded = false;
    world->Start();
    world->engine.Log().Clear();
    world->framework->InitializeCore();
    // Starting the core is not enough; the fetch waits until the remote configuration reports that
    // it is initialized.
    EXPECT_EQ(world->framework->remoteConfig->fetches, 0);
    world->framework->remoteConfig->FireInitialized();
    EXPECT_EQ(world->framework->remoteConfig->fetches, 1);
    // Raised again to show that a repeated report causes neither a second fetch nor more log
    // lines.
    world->framework->remoteConfig->FireInitialized();
    EXPECT_EQ(world->framework->remoteConfig->fetches, 1);
    EXPECT_EQ(world->engine.Log().Messages(LogType::Log),
              (Strings{"LxSDK :: OnCoreInitialization", "LxSDK :: OnFirebaseRemoteConfigInitializedSuccessfulEvent",
                       "LxSDK :: FetchRemoteConfig"}));
    const auto& keys = world->framework->crashlytics->keys;
    // One entry for the SDK version plus one for each module. The checks below pin the first two
    // entries and the last, so the order of the modules matters.
    ASSERT_EQ(keys.size(), 1 + Lx::LxCoreModules::Modules().size());
    EXPECT_EQ(keys.front(), (std::pair<std::string, std::string>{"LxSDK Version", "1.44.2"}));
    EXPECT_EQ(keys[1], (std::pair<std::string, std::string>{"logger", "3.0.0.1/beta"}));
    EXPECT_EQ(keys.back(), (std::pair<std::string, std::string>{"Application Identifier", "com.drosk.Gildmoor"}));
}

TEST_F(LxSDKStartTest, AFrameworkAlreadyUpIsHandledDuringTheStart)
{
    // Both states are set before the facade exists. No event will announce them, so the start has
    // to look at them itself.
    world->framework->coreInitialized = true;
    world->framework->remoteConfig->initialized = true;
    world->Start();
    EXPECT_TRUE(
        world->engine.Log().Contains(LogType::Log, "LxSDK :: OnCoreInitialization :: IsRemoteConfigInitialized"));
    EXPECT_EQ(world->framework->remoteConfig->fetches, 1);
    EXPECT_EQ(world->framework->crashlytics->keys.size(), 1 + Lx::LxCoreModules::Modules().size());
}

/* THE SOCIAL SDK */

TEST_F(LxSDKStartTest, TheSocialSdkStartsOnceWithTheBuildsIdAndItsOptionsFollowConsent)
{
    int completions = 0;
    // Connected before the start, so that a completion cannot be missed.
    LxSDK::FbInitComplete().Connect([&completions] { ++completions; });
    world->Start();
    ASSERT_EQ(world->social->initSettings.size(), 1u);
    const Device::SocialInitSettings& settings = world->social->initSettings.front();
    EXPECT_EQ(settings.appId, "fixture-facebook-id");
    EXPECT_EQ(settings.clientToken, std::nullopt);
    EXPECT_TRUE(settings.cookie && settings.logging && settings.status && settings.frictionlessRequests);
    EXPECT_FALSE(settings.xfbml);
    EXPECT_EQ(settings.authResponse, std::nullopt);
    EXPECT_EQ(settings.locale, "en_US");
    EXPECT_FALSE(settings.hideHandler);
    EXPECT_TRUE(world->social->dataProcessingOptions.empty());  // not before the start completed
    world->social->CompleteInit();
    EXPECT_EQ(completions, 1);
    // One call with an empty list of options, made once the start has completed.
    EXPECT_EQ(world->social->dataProcessingOptions, (std::vector<std::vector<std::string>>{{}}));
    EXPECT_EQ(world->social->advertiserTrackingEnabled, (std::vector<bool>{true}));
    // The framework's start checks again and subscribes to consent changes again: that second subscription is none,
    // so each change below is one check.
    world->framework->InitializeCore();
    // The check made by the framework's start adds a second true, while the options above are not
    // sent again.
    EXPECT_EQ(world->social->advertiserTrackingEnabled, (std::vector<bool>{true, true}));
    world->framework->consent->Change(ConsentType::AdvertisingIdentifier, ConsentStatus::Denied);
    // The flag is sent again after this change too, although the identifier consent stayed as it
    // was. The list is therefore two trues followed by two falses.
    world->framework->consent->Change(ConsentType::Profiling, ConsentStatus::Denied);
    EXPECT_EQ(world->social->dataProcessingOptions.size(), 1u);  // lifted once
    EXPECT_EQ(world->social->advertiserTrackingEnabled, (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(world->social->initCalls, 1);
}

TEST(LxSDKSocial, UnknownConsentLeavesTheOptionsAndARunningSdkIsNotStartedAgain)
{
    SdkWorld world;
    // Set before the start, which then must not initialize the SDK again.
    world.social->initialized = true;  // the studio layer started it already
    world.Start();
    // One granted consent does not settle the others, so neither the options nor the tracking flag
    // may be touched.
    world.framework->consent->Change(ConsentType::Analytics, ConsentStatus::Granted);
    EXPECT_EQ(world.social->initCalls, 0);
    EXPECT_TRUE(world.social->dataProcessingOptions.empty());
    EXPECT_TRUE(world.social->advertiserTrackingEnabled.empty());
}

/* DEVICE AND CONSENT */

struct RegionCase {
    const char* name;
    std::optional<std::string> deviceCode;
    std::string region;
};

class LxSDKRegionTest : public testing::TestWithParam<RegionCase> {};

TEST_P(LxSDKRegionTest, GivesTheDevicesTwoLetterCountry)
{
    SdkWorld world;
    world.country->country = GetParam().deviceCode;
    // The read needs no explicit start, and the device is asked once for it.
    EXPECT_EQ(LxSDK::GetDeviceRegion(), GetParam().region);
    EXPECT_EQ(world.country->questions, 1);
}

// The device gives three-letter codes in either case: "deu" becomes "DE" and "TAJ" becomes "TJ". A
// code that the table lacks and a device without an answer both give an empty region.
INSTANTIATE_TEST_SUITE_P(Devices, LxSDKRegionTest,
                         testing::Values(RegionCase{"Germany", "deu", "DE"}, RegionCase{"Tajikistan", "TAJ", "TJ"},
                                         RegionCase{"OutsideTheTable", "CYP", ""},
                                         RegionCase{"NoAnswer", std::nullopt, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LxSDKDevice, TheWifiSettingsOpenThroughTheCurrentActivity)
{
    SdkWorld world;
    LxSDK::ShowWifiSettings();
    EXPECT_EQ(world.activity->started, (Strings{"android.settings.WIFI_SETTINGS"}));
}

struct ReviewCase {
    const char* name;
    std::string popupSetting;  // "LxSDK_SHOW_IDFA_POPUP"
    ConsentStatus identifierConsent;
    bool reviewMode;
    // How many prompts are expected in total after both calls of SetReviewMode.
    std::size_t askings;
};

class LxSDKReviewTest : public testing::TestWithParam<ReviewCase> {};

TEST_P(LxSDKReviewTest, AsksForTheIdentifierConsentOnceInReviewMode)
{
    SdkWorld world(With({{"LxSDK_SHOW_IDFA_POPUP", GetParam().popupSetting}}));
    world.framework->consent->Preset(ConsentType::AdvertisingIdentifier, GetParam().identifierConsent);
    LxSDK::SetReviewMode(GetParam().reviewMode);
    // The repeated call must not prompt again, which is why the largest expected count is 1 and
    // not 2.
    LxSDK::SetReviewMode(GetParam().reviewMode);
    EXPECT_EQ(world.framework->consent->askings.size(), GetParam().askings);
    for (const ConsentType asked : world.framework->consent->askings)
        EXPECT_EQ(asked, ConsentType::AdvertisingIdentifier);
}

// Only a denial keeps the prompt away in review mode; a consent already granted is asked for
// again. The lower-case "false" suppresses it because the setting is upper-cased before it is
// compared.
INSTANTIATE_TEST_SUITE_P(Settings, LxSDKReviewTest,
                         testing::Values(ReviewCase{"Shipped", "TRUE", ConsentStatus::Unknown, true, 1},
                                         ReviewCase{"NotInReview", "TRUE", ConsentStatus::Unknown, false, 0},
                                         ReviewCase{"SuppressedInAnyCase", "false", ConsentStatus::Unknown, true, 0},
                                         ReviewCase{"AlreadyDenied", "TRUE", ConsentStatus::Denied, true, 0},
                                         ReviewCase{"GrantedIsAskedAgain", "TRUE", ConsentStatus::Granted, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LxSDKDevice, AFailedIdentifierPromptIsLoggedAndTheConsentPromptCompletesWithTheView)
{
    SdkWorld world;
    // Task continuations run on the framework's main thread, which its start-up records and drains each frame.
    Halvern::Utility::ThreadUtility::InstallEngineHooks();
    Halvern::Utility::ThreadUtility::SetMainThreadId();
    Halvern::Utility::ThreadUtility::InvokeAwaitingCallbacks();
    LxSDK::ShowIdfaPopupInReview();
    ASSERT_TRUE(world.framework->consent->Fail("the view could not open"));
    // The failure is handled in a task continuation, so the error is logged only after a frame has
    // drained the queue.
    world.engine.StepFrames(1);
    EXPECT_TRUE(world.engine.Log().Contains(LogType::Error, "Error while showing popup"));

    Halvern::Tasks::Task<void> shown = LxSDK::ShowConsent();
    // Both consents are asked for in a single prompt, as one combined value.
    ASSERT_EQ(world.framework->consent->askings.back(), ConsentType::PrivacyPolicy | ConsentType::Analytics);
    EXPECT_FALSE(shown.IsCompleted());
    ASSERT_TRUE(world.framework->consent->Answer(Halvern::Privacy::ConsentViewResult::FromStates({})));
    // The answer alone does not complete the task seen by the caller; its continuation runs in
    // this frame.
    world.engine.StepFrames(1);
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_EQ(shown.Exception(), nullptr);
}

/* A CONFIGURATION WITHOUT ITS KEYS */

TEST(LxSDKKeys, MissingKeysAreNamedOnceWithoutValuesAndTheGameRunsOn)
{
    auto world = SdkWorld::WithDocument(LxTests::Fixture("MissingKeys.plist"));
    world->GrantAll();
    world->framework->remoteConfig->loaded = true;
    FacadeEvents events;
    world->Start();
    // Many frames are run with all consents granted, so a message repeated on later checks would
    // break the comparison with a single one.
    world->engine.StepFrames(120);
    EXPECT_EQ(world->engine.Log().Messages(LogType::Error),
              (Strings{"LxSDK :: The local configuration lacks Facebook_appId, AppsFlyer_devKey; what needs them "
                       "stays off."}));
    // The whole log is searched, at every level, so that the values of keys that are present do
    // not leak into it.
    const std::string log = world->engine.Log().Dump();
    for (const char* secret : {"fixture-appsflyer-id", "fixture-ironsource-key"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
    EXPECT_EQ(SdkWorld::CountObjects("AppsFlyerProvider"), 0);
    // The ads come after the attribution provider, so its missing key keeps them off as well.
    EXPECT_EQ(SdkWorld::CountObjects("IronSourceProvider"), 0);
    EXPECT_EQ(world->social->initCalls, 0);
    EXPECT_FALSE(LxSDK::initializationComplete());
    // The mechanisms stay usable: a show ends in its event.
    LxSDK::ShowRewarded("RV_WHEEL_SPIN");
    world->engine.StepFrames(1);
    EXPECT_EQ(events.names, (Strings{"VideoFail"}));
    // Settings that are present in the document can still be read.
    EXPECT_EQ(LxSDK::GetAppId(), "com.drosk.Gildmoor");
}

}  // namespace
