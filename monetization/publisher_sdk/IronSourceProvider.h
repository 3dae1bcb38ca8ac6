#pragma once

#include <memory>
#include <string>

#include "device/IMediationSdk.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "monetization/publisher_sdk/IAdsProvider.h"
#include "monetization/publisher_sdk/IImpressionTracker.h"
#include "monetization/publisher_sdk/PartRef.h"

namespace Lx {

// The mediation provider
// ======================
//
// `IronSourceProvider` is the SDK's one `IAdsProvider`: it drives the ad-mediation network (`Device::MediationSdk`)
// and turns the network's callbacks into the provider's events. The facade creates it on its child object
// "IronSourceProvider" when the ads start, gives it the privacy-policy consent (`SetConsent`), binds its events and
// calls `Initialize`; the interstitial, rewarded and banner mechanisms call it from then on.
//
// Nothing works before the network reports its start complete: the readiness queries answer false and the load and
// show requests do nothing, except `ShowBanner`, which records that the banner is wanted. Interstitials go idle ->
// loading (a 5-second guard against repeated requests) -> ready -> showing -> closed or failed -> loading again;
// load failures retry forever after 2^(k/2) seconds of real time for the k-th failure in a row. A rewarded video
// closes with `VideoSuccessEvent` or `VideoCanceledEvent` one second of real time after the network's close, so a
// reward callback that comes late still counts. Failures are raised at the end of the frame, never inside the call.
// Every paid impression goes to the impression tracker (unless "LxSDK_DISABLE_SENDING_IMPRESSION_DATA_IS" is "TRUE"),
// to analytics as "ad_impression" and to the attribution SDK's ad-revenue module.
//
// Main thread; the waits are routines on the provider's object, so they end with it.

/// The mediation provider adapter over the ad-mediation network. Main thread.
class IronSourceProvider : public Engine::Behaviour, public IAdsProvider {
public:
    static constexpr const char* kCustomSegmentNamePrefix = "ironsource_custom_segment_name_";
    static constexpr const char* kCustomSegmentValuePrefix = "ironsource_custom_segment_value_";
    /// Real seconds after which a load that never answered no longer holds back a new one.
    static constexpr double kResetInterstitialCacheTime = 5.0;
    /// The mediation network's name, given to the impression tracker.
    static constexpr const char* kAdMediationName = "IronSource";
    /// Real seconds between the network's close of a rewarded video and its outcome.
    static constexpr double kVideoOutcomeDelaySeconds = 1.0;

    /* IAdsProvider */

    void Initialize(bool autoInterstitialCaching) override;
    void SetConsent(bool hasConsent) override { consent = hasConsent; }
    void StartCachingInterstitial() override;
    [[nodiscard]] bool IsInterstitialReady(const std::string& placement) override;
    void ShowAdWithLocation(const std::string& placement) override;
    [[nodiscard]] bool IsVideoAvailable(const std::string& placement) override;
    [[nodiscard]] bool IsVideoShowed() override { return isVideoShowed; }
    void ShowVideo(const std::string& placement) override;
    void ShowBanner() override;
    void HideBanner() override;

    /* ITS OWN */

    /// Ask the network for an interstitial, unless one was asked for less than `kResetInterstitialCacheTime` ago
    /// and has not answered. Nothing before the network's start completed.
    void LoadInterstitial();
    /// Return whether the banner is loaded and visible.
    [[nodiscard]] bool IsBannerShowed() const { return isBannerVisible && isBannerCached; }
    /// Return whether the network reported its start complete.
    [[nodiscard]] bool IronSourceInitialized() const { return ironSourceInitialized; }
    /// Return whether the game wants the banner (`ShowBanner` since the last hide that took effect).
    [[nodiscard]] bool BannerWanted() const { return bannerShowed; }
    /// Return the impression tracker the provider made, or null (before `Initialize`, or in a build without one).
    [[nodiscard]] IImpressionTracker* ImpressionTracker() const { return impressionTracker.Get(); }

protected:
    void OnApplicationPause(bool paused) override;

    /* RAISERS, overridable */

    virtual void OnGetVideoRequestEvent() { GetVideoRequestEvent.Raise(); }
    virtual void OnVideoCachedSuccessfulEvent() { VideoCachedSuccessfulEvent.Raise(); }
    virtual void OnVideoCachedFailEvent() { VideoCachedFailEvent.Raise(); }
    virtual void OnVideoClickEvent() { VideoClickEvent.Raise(); }
    virtual void OnVideoDisplayEvent() { VideoDisplayEvent.Raise(lastRewardedPlacement); }

private:
    // What the network was told about the privacy choices; `Initialize` applies the stored consent through it.
    void ChangeConsent(bool hasConsent);
    void SetSegment();
    void BindNetworkCallbacks();
    void ConsentWarning() const;
    [[nodiscard]] bool NetworkInterstitialReady() const;
    void LoadBanner();
    void HideBannerAd();
    void OnImpression(const Device::IMediationSdk::Impression& impression);

    // Network callbacks, as the table of the network's callbacks says.
    void OnSdkInitializationCompleted();
    void OnInterstitialReady();
    void OnInterstitialLoadFailed();
    void OnInterstitialShowFailed();
    void OnInterstitialClosed();
    void OnRewardedVideoClosed();
    void OnRewardedVideoShowFailed();
    void OnRewardedVideoAvailabilityChanged(bool available);
    void OnBannerLoaded();
    void OnBannerLoadFailed();

    // Run `step` on this provider at the end of the frame, unless it is gone by then.
    void AtEndOfFrame(void (*step)(IronSourceProvider&));
    static Engine::Routine EndOfFrameStep(Engine::Ref<IronSourceProvider> self, void (*step)(IronSourceProvider&));
    static Engine::Routine RetryInterstitial(Engine::Ref<IronSourceProvider> self, double delayRealtimeSeconds);
    static Engine::Routine CloseVideo(Engine::Ref<IronSourceProvider> self);

    bool wasRewarded = false;    // the network granted the reward for the current video
    bool isVideoShowed = false;  // a rewarded video is being shown
    bool isBannerVisible = false;
    bool isBannerCached = false;   // a banner is loaded
    bool bannerShowed = false;     // the banner is wanted
    bool isBannerCaching = false;  // a banner load runs
    bool interstitialCaching = false;
    bool consent = false;
    bool isAdShow = false;                  // an interstitial is being shown
    bool whileCachingInterstitial = false;  // an interstitial load runs
    double lastInterstitialCacheTime = 0;   // real seconds since start-up of the last load request
    std::string lastInterstitialPlacement;
    std::string lastRewardedPlacement;
    PartRef<IImpressionTracker> impressionTracker;
    float retryInterstitialAttempt = 0;  // consecutive interstitial load failures
    bool ironSourceInitialized = false;
    std::shared_ptr<Device::IMediationSdk> network;  // from `Initialize` on
};

}  // namespace Lx
