#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Connection.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "framework/core/tasks/Task.h"
#include "monetization/publisher_sdk/IAttributionProvider.h"
#include "monetization/publisher_sdk/PartRef.h"
#include "monetization/publisher_sdk/PartType.h"
#include "monetization/publisher_sdk/PropertyList.h"
#include "monetization/publisher_sdk/StaticEvent.h"

namespace Lx {

class AnalyticsTracker;
class BannerMechanism;
class ConversionReporter;
class DeviceRegionMechanism;
class IAdsProvider;
class IFrameworkAccess;
class ILxSDK;
class IImpressionTracker;
class InterstitialMechanism;
class PublisherSdk;
class RewardedMechanism;
class WhitelistMechanism;

// The publisher SDK facade
// ========================
//
// `LxSDK` is the game's one door to the publisher SDK: its start, the rewarded, interstitial and banner ads by
// placement, its settings, and the static ad events. The game never holds an SDK object; it calls the static
// operations. Behind them stands the SDK bound with `Bind`:
//
// - the publisher SDK itself (`PublisherSdk`), which the program binds: its start creates one `LxSDK` component on
//   a scene object "LxSDK" kept across scene loads, and that instance owns the SDK's parts as child objects (the ad
//   mechanisms, the trackers, the attribution and mediation providers) and brings them up in the start order;
// - a test double, which answers the game's calls by itself;
// - nothing: the facade is inert, as an SDK that never started. The start does nothing, `initializationComplete()`
//   stays false, nothing is ready, shows and reports do nothing and no event is raised.
//
// "The instance" is what `Instance()` returns: none once the facade object was destroyed (from then on every
// operation is refused for the rest of the run), otherwise the existing instance; when there is none yet,
// `Instance()` first runs `StartLxSDK`, so every operation that needs the instance starts the SDK lazily.
//
// Every call and every event belongs to the main thread; subscribing to the static events is safe from any thread.
// The bound SDK, the static state and the events' handlers belong to one engine run: they are dropped when the
// engine shuts down.

/// The static facade of the publisher SDK, and the component that its start puts on the scene object "LxSDK".
/// Main thread.
class LxSDK final : public Engine::Behaviour {
public:
    /// The name of the facade's scene object.
    static constexpr const char* kObjectName = "LxSDK";
    /// The preference that is 1 until the first start of the SDK on this device, then 0.
    static constexpr const char* kFirstSessionKey = "LxSDK_FIRST_SESSION";
    /// The text asset of the local configuration.
    static constexpr const char* kConfigurationAsset = "Android/AndroidConfiguration";

    /* BINDING */

    /// Forward every call to `sdk` from now on; null makes the facade inert again. Kept until the engine shuts down.
    static void Bind(std::shared_ptr<ILxSDK> sdk);
    /// Return the bound SDK, or null while the facade is inert.
    [[nodiscard]] static std::shared_ptr<ILxSDK> Bound();
    /// For the bound SDK: its ad-mediation network begins to initialize. The first call sets
    /// `initializationComplete()` and raises `InitializationStartEvent`; later calls do nothing.
    static void ReportInitializationStarted();

    /* WIRING: the parts the publisher SDK creates and the framework it reaches; kept until the engine shuts down */

    /// Return what the SDK reaches of the framework (by default the running framework).
    [[nodiscard]] static IFrameworkAccess& Framework();
    /// Reach the framework through `framework` from now on; null restores the running framework.
    static void SetFramework(std::shared_ptr<IFrameworkAccess> framework);
    /// Return the class of the mediation provider the ads start creates (`mediationProvider`).
    [[nodiscard]] static const PartType<IAdsProvider>& MediationProviderType();
    /// Create `type` as the mediation provider from now on.
    static void SetMediationProviderType(PartType<IAdsProvider> type);
    /// Return the class of the attribution provider the provider check creates.
    [[nodiscard]] static const PartType<IAttributionProvider>& AttributionProviderType();
    /// Create `type` as the attribution provider from now on.
    static void SetAttributionProviderType(PartType<IAttributionProvider> type);
    /// Return the class of the impression tracker the mediation provider creates.
    [[nodiscard]] static const PartType<IImpressionTracker>& ImpressionTrackerType();
    /// Create `type` as the impression tracker from now on.
    static void SetImpressionTrackerType(PartType<IImpressionTracker> type);

    /* START */

    /// Start the SDK; may be called any number of times (only the first start does anything, and nothing after the
    /// facade object was destroyed or outside play mode).
    static void StartLxSDK();
    /// Return whether the SDK has begun to initialize its ad-mediation network: false at start, true once that
    /// happened, never cleared.
    [[nodiscard]] static bool initializationComplete();
    /// Same as `initializationComplete()`.
    [[nodiscard]] static bool InitializationComplete() { return initializationComplete(); }
    /// Return the instance (see the top of this file): none after destruction; starts the SDK when there is none.
    [[nodiscard]] static LxSDK* Instance();

    /* PARAMETERS: every value is text; a flag is on when its text is exactly "TRUE" */

    /// Return the remote value of `key` when it is not empty, else the local one.
    [[nodiscard]] static std::string GetParameter(const std::string& key);
    /// Return the local configuration's value of `key` as text; "" without an instance, a configuration or the key.
    [[nodiscard]] static std::string GetLocalParameter(const std::string& key);
    /// Return the remote value of `key` once the remote configuration has loaded; "" before that or without the key.
    [[nodiscard]] static std::string GetRemoteParameter(const std::string& key);
    /// Return the local value "appId", or "".
    [[nodiscard]] static std::string GetAppId();

    /* ADS */

    /// Return whether a rewarded video is ready for `placement` (with `withCrossPromotion`, a house ad counts too);
    /// false while inert or after destruction.
    [[nodiscard]] static bool IsRewardedReady(const std::string& placement, bool withCrossPromotion);
    /// Show a rewarded video at `placement`; the outcome arrives only through the video events.
    static void ShowRewarded(const std::string& placement);
    /// Return whether a rewarded video is being shown.
    [[nodiscard]] static bool IsRewardedShowed();
    /// Return whether an interstitial is ready for `placement`; false while inert or after destruction.
    [[nodiscard]] static bool IsInterstitialReady(const std::string& placement);
    /// Show an interstitial at `placement`; the outcome arrives only through the interstitial events.
    static void ShowInterstitial(const std::string& placement);
    /// Ask the mediation provider to load an interstitial (once the ads have started).
    static void StartCachingInterstitial();
    /// Report that no rewarded video was ready at `placement` (the analytics event "ad_fail").
    static void TrackNoRewardedVideo(const std::string& placement);
    /// Ask for the banner.
    static void ShowBanner();
    /// Hide the banner, as a user action.
    static void HideBanner();

    /* DEVICE AND CONSENT */

    /// Return the device's country as a two-letter code, or "" when it is not known.
    [[nodiscard]] static std::string GetDeviceRegion();
    /// In review mode, ask once for the advertising-identifier consent unless "LxSDK_SHOW_IDFA_POPUP" says "FALSE".
    static void SetReviewMode(bool reviewMode);
    /// Ask for the advertising-identifier consent unless it was denied; an error is logged, never raised.
    static void ShowIdfaPopupInReview();
    /// Ask for the privacy-policy and analytics consent together; complete when the consent view does.
    [[nodiscard]] static Halvern::Tasks::Task<void> ShowConsent();
    /// Open the system's Wi-Fi settings screen.
    static void ShowWifiSettings();

    /* EVENTS */

    /// Raised once, when `initializationComplete()` becomes true; a handler added after that is never called.
    [[nodiscard]] static StaticEvent<>& InitializationStartEvent();
    /// Raised when a rewarded video was watched to the end.
    [[nodiscard]] static StaticEvent<>& VideoSuccessEvent();
    /// Raised when a rewarded video was closed before the reward.
    [[nodiscard]] static StaticEvent<>& VideoCancelEvent();
    /// Raised when a rewarded video failed to show.
    [[nodiscard]] static StaticEvent<>& VideoFailEvent();
    /// Raised when a rewarded video started to show.
    [[nodiscard]] static StaticEvent<>& VideoDisplayEvent();
    /// Raised when a rewarded video was clicked.
    [[nodiscard]] static StaticEvent<>& VideoClickEvent();
    /// Raised when an interstitial started to show.
    [[nodiscard]] static StaticEvent<>& InterstitialDisplayEvent();
    /// Raised when an interstitial was closed.
    [[nodiscard]] static StaticEvent<>& InterstitialCloseEvent();
    /// Raised when an interstitial was clicked.
    [[nodiscard]] static StaticEvent<>& InterstitialClickEvent();
    /// Raised when an interstitial failed to show.
    [[nodiscard]] static StaticEvent<>& InterstitialFailEvent();
    /// Raised with the conversion data when the attribution provider answered with data.
    [[nodiscard]] static StaticEvent<const ConversionDataMap&>& ReceivedConversionData();
    /// Raised when a banner is shown (mediated or house).
    [[nodiscard]] static StaticEvent<>& BannerDisplayEvent();
    /// Raised when the application resumes after a pause.
    [[nodiscard]] static StaticEvent<>& BackFromBackgroundEvent();
    /// Raised when the social SDK finished its initialization.
    [[nodiscard]] static StaticEvent<>& FbInitComplete();
    /// Never raised on this platform.
    [[nodiscard]] static StaticEvent<>& LoginInGCSuccessfullEvent();
    /// Never raised on this platform.
    [[nodiscard]] static StaticEvent<>& LoginInGCFailEvent();
    /// Never raised on this platform.
    [[nodiscard]] static StaticEvent<>& LoggedOutGC();

    /* INSTANCE STATE, read by the SDK's parts and tests */

    /// Return the local configuration: none when the asset is missing, broken or not a dictionary.
    [[nodiscard]] const std::optional<PropertyListDictionary>& Configuration() const { return configuration; }
    /// Return whether this is the first start of the SDK on this device.
    [[nodiscard]] bool IsFirstSession() const { return isFirstSession; }
    /// Return the mediation provider, or null before the ads start.
    [[nodiscard]] IAdsProvider* AdsProvider() const { return adsProvider.Get(); }
    /// Return the attribution provider, or null before the analytics consent is known.
    [[nodiscard]] IAttributionProvider* AppsFlyer() const { return appsFlyer.Get(); }
    /// Return the conversion reporter (it lives as long as this instance).
    [[nodiscard]] ConversionReporter* Reporter() const { return conversionReporter.get(); }
    /// Return whether the first successful remote-configuration load after the start switched the tester overlay on
    /// ("TESTER_GUI_ON" "TRUE") and created it.
    [[nodiscard]] bool TesterGUIRequested() const { return testerGuiCreated; }

    LxSDK();
    ~LxSDK() override;

protected:
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    friend class PublisherSdk;

    // The start order and the ad calls of the publisher SDK, reached through `PublisherSdk`.
    static void StartSdk();
    static bool RewardedReady(const std::string& placement, bool withCrossPromotion);
    static void ShowRewardedNow(const std::string& placement);
    static bool InterstitialReady(const std::string& placement);
    static void ShowInterstitialNow(const std::string& placement);
    static void TrackNoRewardedVideoNow(const std::string& placement);
    static void ShowBannerNow();
    static void HideBannerNow();
    static void CheckConsent();

    void LoadConfiguration();
    // Return the configuration's text of `key` when the key is present (the start's direct reads).
    [[nodiscard]] std::optional<std::string> LocalValue(const std::string& key) const;
    [[nodiscard]] bool LocalFlag(const std::string& key) const;

    template <class T>
    T& AddChild(const std::string& name);
    void CreateMechanisms();
    void BindMechanismEvents();
    void InitWhitelist();
    void InitDeviceRegion();
    void SubscribeConsent();
    void CheckAndInitProviders();
    void InitAppsFlyer();
    void InitBannerMechanism();
    void StartSocialSdk();
    void SetSocialSdkOptions();
    void InitAds();
    void SetAdEvents();
    void OnCoreInitialization();
    void OnCoreDeinitialization();
    void OnFirebaseRemoteConfigInitializedSuccessfulEvent();
    void OnConsentStatusChanged();
    void OnFbInitComplete();
    void OnReceivedConversionData();
    void OnRemoteConfigWaitOver();
    void StartAdsRoutine();
    void InitTesterGUI();
    void OnTesterGUIFetched(bool succeeded);
    [[nodiscard]] bool CheckIfIdfaReady() const;
    [[nodiscard]] double DeeplinkWaitSeconds() const;

    // The ads start: one frame, the first-launch wait when `firstLaunchWait`, then the conversion answer.
    static Engine::Routine WaitBeforeInitAdsProvider(Engine::Ref<LxSDK> self, bool firstLaunchWait,
                                                     double waitRealtimeSeconds);

    bool isPaused = false;
    std::optional<PropertyListDictionary> configuration;
    PartRef<IAdsProvider> adsProvider;
    PartRef<IAttributionProvider> appsFlyer;
    Engine::Ref<AnalyticsTracker> analyticsTracker;
    Engine::Ref<WhitelistMechanism> whitelistMechanism;
    Engine::Ref<DeviceRegionMechanism> deviceRegionMechanism;
    bool isFirstSession = false;
    bool shouldWaitForAttPopup = false;  // nothing sets it on this platform
    bool adsInitialized = false;
    Engine::Ref<InterstitialMechanism> interstitialMechanism;
    Engine::Ref<RewardedMechanism> rewardedMechanism;
    bool isFbCcpaSet = false;
    bool reviewPopupShowed = false;
    bool isFbInitStarted = false;
    std::unique_ptr<ConversionReporter> conversionReporter;

    // Subscriptions outside the object model; each one is made at most once.
    Engine::ScopedConnection consentChanged;
    Engine::ScopedConnection coreInitialized;
    Engine::ScopedConnection coreWillDeinitialize;
    Engine::ScopedConnection remoteConfigInitialized;
    Engine::ScopedConnection remoteConfigLoadedWait;
    Engine::ScopedConnection remoteConfigFailedWait;
    Engine::ScopedConnection testerLoaded;
    Engine::ScopedConnection testerFailed;
    Engine::ScopedConnection conversionAnswered;
    Engine::ScopedConnection adsStartOnConversion;
    bool remoteConfigWaitSubscribed = false;
    bool testerGuiCreated = false;
    Engine::Lifetime lifetime;
};

}  // namespace Lx
