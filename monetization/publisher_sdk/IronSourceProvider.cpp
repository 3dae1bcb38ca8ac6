/*
 * Drives the ad network for interstitials, rewarded videos and banners, and turns its callbacks
 * into the events that the rest of the SDK listens to. `Initialize` takes the network, sends
 * segment and consent, binds the callbacks and then starts it; the completion callback sets
 * `ironSourceInitialized`, which gates the later load and show requests. Each ad kind keeps its
 * state in a few flags shared by requests and callbacks, so a flag is set before the network call
 * that may answer it. Work that should not run inside a callback is put off to the end of the
 * frame by routines, which look the provider up again after waiting.
 */
#include "monetization/publisher_sdk/IronSourceProvider.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "device/AttributionSdk.h"
#include "device/MediationSdk.h"
#include "device/android/AdQuality.h"
#include "device/android/AudienceAds.h"
#include "device/android/SystemMemory.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "framework/core/Log.h"
#include "framework/core/firebase/IFirebaseService.h"
#include "framework/services/privacy/IConsentService.h"
#include "monetization/publisher_sdk/IFrameworkAccess.h"
#include "monetization/publisher_sdk/LxSDK.h"
#include "monetization/publisher_sdk/PartType.h"

namespace Lx {

namespace {

using Device::IMediationSdk;
using Halvern::Privacy::ConsentStatus;
using Halvern::Privacy::ConsentType;

constexpr const char* kAdSourcePreference = "LxSDK_ad_source";  // written by the attribution provider
constexpr const char* kDisableImpressionData = "LxSDK_DISABLE_SENDING_IMPRESSION_DATA_IS";
constexpr const char* kAnalyticsPlatform = "ironSource";
constexpr const char* kCurrency = "USD";

// The text of the attribution provider's ad source as a segment value: without "-", "_" and " ".
std::string SegmentText(std::string_view adSource)
{
    // Drops the three separators and keeps case and order: "Some_Ad-Source 2" becomes
    // "SomeAdSource2".
    std::string text;
    for (char c : adSource) {
        if (c != '-' && c != '_' && c != ' ') text.push_back(c);
    }
    return text;
}

}  // namespace

/* START */

void IronSourceProvider::Initialize(bool autoInterstitialCaching)
{
    Halvern::Log::Info("START Init IronSource");
    // Stored now and read later, when the network's completion callback decides whether to load
    // the first interstitial by itself.
    interstitialCaching = autoInterstitialCaching;
    network = Device::MediationSdk::Get();

    const std::string appKey = LxSDK::GetLocalParameter("IronSource_id");
    Device::Android::AdQuality::Get()->initialize(appKey);

    const PartType<IImpressionTracker>& trackerType = LxSDK::ImpressionTrackerType();
    if (trackerType.create) {
        Engine::GameObject& child = gameObject().CreateChild(trackerType.name);
        impressionTracker = PartRef<IImpressionTracker>(trackerType.create(child));
        if (IImpressionTracker* tracker = impressionTracker.Get()) tracker->Initialize();
    }

    SetSegment();
    network->setClientSideCallbacks(true);
    // Bound before `init`, so a start that completes quickly cannot be missed. Without that
    // callback `ironSourceInitialized` would stay false and no ad would load.
    BindNetworkCallbacks();

    isBannerVisible = false;
    bannerShowed = false;
    isBannerCaching = false;
    // `SetConsent` only stores the choice. It reaches the network here, before `init`, so the
    // start already runs under it.
    ChangeConsent(consent);
    // The advertising-identifier consent only matters to the social network's tracking on another platform.
    if (const auto consentService = LxSDK::Framework().Consent())
        static_cast<void>(consentService->GetConsentStatus(ConsentType::AdvertisingIdentifier));

    network->setAdaptersDebug(true);
    network->init(appKey);
    Halvern::Log::Info("END Init IronSource");
}

// Needs `network`, so it can run only after `Initialize` has taken it. The last value is inverted:
// consent true sends "false" for `do_not_sell`, consent false sends "true".
void IronSourceProvider::ChangeConsent(bool hasConsent)
{
    if (hasConsent) Device::Android::AudienceAds::Get()->setDataProcessingOptions({}, 0, 0);
    consent = hasConsent;
    Device::Android::AdQuality::Get()->setUserConsent(hasConsent);
    network->setConsent(hasConsent);
    network->setMetaData("do_not_sell", hasConsent ? "false" : "true");
}

void IronSourceProvider::SetSegment()
{
    // A later pair of the same name replaces an earlier one, so the device's own two values always stand.
    IMediationSdk::Segment segment;
    for (const char* index : {"1", "2", "3"}) {
        // Reads up to three pairs, such as `ironsource_custom_segment_name_1` with
        // `ironsource_custom_segment_value_1`, preferring the remote value to the local one. A
        // pair with either half empty is left out.
        const std::string name = LxSDK::GetParameter(kCustomSegmentNamePrefix + std::string(index));
        const std::string value = LxSDK::GetParameter(kCustomSegmentValuePrefix + std::string(index));
        if (!name.empty() && !value.empty()) segment.SetCustom(name, value);
    }
    segment.SetCustom("RAMMemory", std::to_string(Device::Android::SystemMemory::SizeMegabytes()));
    if (Engine::PlayerPrefs::HasKey(kAdSourcePreference))
        segment.SetCustom("AdSource", SegmentText(Engine::PlayerPrefs::GetString(kAdSourcePreference)));
    network->SegmentReceived.Connect(*this, [](const std::string& name) {
        Halvern::Log::InfoFormat("IronSourceProvider :: onSegmentReceivedEvent :: {0}", name);
    });
    network->setSegment(segment);
}

void IronSourceProvider::BindNetworkCallbacks()
{
    IMediationSdk& sdk = *network;
    sdk.SdkInitializationCompleted.Connect(*this, [this] { OnSdkInitializationCompleted(); });
    sdk.ImpressionDataReady.Connect(*this,
                                    [this](const IMediationSdk::Impression& impression) { OnImpression(impression); });

    sdk.InterstitialReady.Connect(*this, [this] { OnInterstitialReady(); });
    sdk.InterstitialLoadFailed.Connect(*this, [this](const IMediationSdk::Error&) { OnInterstitialLoadFailed(); });
    sdk.InterstitialOpened.Connect(*this, [this] { InterstitialDisplayEvent.Raise(lastInterstitialPlacement); });
    sdk.InterstitialShowSucceeded.Connect(
        *this, [] { Halvern::Log::Info("IronSourceProvider :: OnInterstitialAdShowSucceeded"); });
    sdk.InterstitialClicked.Connect(*this, [this] {
        Halvern::Log::Info("IronSourceProvider :: OnInterstitialAdClicked");
        InterstitialClickedEvent.Raise();
    });
    sdk.InterstitialShowFailed.Connect(*this, [this](const IMediationSdk::Error&) { OnInterstitialShowFailed(); });
    sdk.InterstitialClosed.Connect(*this, [this] { OnInterstitialClosed(); });

    sdk.RewardedVideoOpened.Connect(*this, [this] {
        Halvern::Log::Info("IronSourceProvider :: RewardedVideoAdOpenedEvent");
        OnVideoDisplayEvent();
    });
    sdk.RewardedVideoStarted.Connect(*this, [] { Halvern::Log::Info("IronSourceProvider :: VideoStartEvent"); });
    sdk.RewardedVideoEnded.Connect(*this, [] { Halvern::Log::Info("IronSourceProvider :: VideoEndEvent"); });
    sdk.RewardedVideoRewarded.Connect(*this, [this](const IMediationSdk::Placement& placement) {
        Halvern::Log::Info("IronSourceProvider :: RewardedVideoAdRewardedEvent :: " + placement.rewardName);
        // Only noted here. `CloseVideo` turns it into the outcome event after the video has
        // closed, so the reward itself raises nothing.
        wasRewarded = true;
    });
    sdk.RewardedVideoClosed.Connect(*this, [this] { OnRewardedVideoClosed(); });
    sdk.RewardedVideoShowFailed.Connect(*this, [this](const IMediationSdk::Error&) { OnRewardedVideoShowFailed(); });
    sdk.RewardedVideoAvailabilityChanged.Connect(
        *this, [this](bool available) { OnRewardedVideoAvailabilityChanged(available); });

    sdk.BannerLoaded.Connect(*this, [this] { OnBannerLoaded(); });
    sdk.BannerLoadFailed.Connect(*this, [this](const IMediationSdk::Error&) { OnBannerLoadFailed(); });
    sdk.BannerClicked.Connect(*this, [this] { ClickOnBannerEvent.Raise(kAdMediationName); });
    // The banner's screen presented, dismissed and left-application callbacks change nothing here.
}

void IronSourceProvider::OnSdkInitializationCompleted()
{
    Halvern::Log::Info("IronSourceProvider :: CompleteIronSourceInitialization");
    ironSourceInitialized = true;
    if (interstitialCaching) AtEndOfFrame([](IronSourceProvider& provider) { provider.LoadInterstitial(); });
}

// Only logs: callers go on whatever the consent says. A missing consent service counts as not
// granted.
void IronSourceProvider::ConsentWarning() const
{
    const auto consentService = LxSDK::Framework().Consent();
    if (!consentService ||
        consentService->GetConsentStatus(ConsentType::AdvertisingIdentifier) != ConsentStatus::Granted)
        Engine::Debug::LogWarning("Advertising identifier consent not granted!");
}

/* INTERSTITIALS */

bool IronSourceProvider::NetworkInterstitialReady() const
{
    return network && network->isInterstitialReady();
}

// Keeps repeated requests from piling up. After a load asked for at 100 s, a call at 103 s returns
// at once because 3 < 5, while a call at 105 s gives the unanswered load up and asks again.
void IronSourceProvider::LoadInterstitial()
{
    if (!ironSourceInitialized) return;
    ConsentWarning();
    if (whileCachingInterstitial) {
        if (Engine::Time::realtimeSinceStartup() - lastInterstitialCacheTime < kResetInterstitialCacheTime) return;
        whileCachingInterstitial = false;  // that load never answered: ask again
    }
    Halvern::Log::Info("IronSourceProvider :: LoadInterstitial");
    GetInterstitialRequestEvent.Raise();
    // Flag and time are set before the network call, so a callback raised inside that call can
    // clear the flag; set afterwards, it would block new loads until the guard time ran out.
    whileCachingInterstitial = true;
    lastInterstitialCacheTime = Engine::Time::realtimeSinceStartup();
    network->loadInterstitial();
}

void IronSourceProvider::StartCachingInterstitial()
{
    ConsentWarning();
    if (!NetworkInterstitialReady()) LoadInterstitial();
}

// A query with a side effect: when nothing is loaded it asks for a load and still answers false. A
// loaded ad whose placement is capped also gives false, but starts no load.
bool IronSourceProvider::IsInterstitialReady(const std::string& placement)
{
    if (!ironSourceInitialized) return false;
    ConsentWarning();
    const bool ready = network->isInterstitialReady();
    if (ready && !network->isInterstitialPlacementCapped(placement)) return true;
    if (!ready) LoadInterstitial();
    return false;
}

// Ignored while another interstitial is being shown. A request that cannot be met now asks for a
// load instead and does not raise `AdFailEvent`.
void IronSourceProvider::ShowAdWithLocation(const std::string& placement)
{
    if (!ironSourceInitialized || isAdShow) return;
    ConsentWarning();
    if (!network->isInterstitialPlacementCapped(placement) && network->isInterstitialReady()) {
        // Both are set before the show: the opened callback reports this placement, and a show
        // failure is ignored unless `isAdShow` is already true.
        lastInterstitialPlacement = placement;
        isAdShow = true;
        network->showInterstitial(placement);
    } else {
        LoadInterstitial();
    }
}

void IronSourceProvider::OnInterstitialReady()
{
    retryInterstitialAttempt = 0;
    whileCachingInterstitial = false;
    InterstitialCachedSuccessfulEvent.Raise();
}

void IronSourceProvider::OnInterstitialLoadFailed()
{
    whileCachingInterstitial = false;
    InterstitialCachedFailEvent.Raise();
    // After the k-th failure in a row the next load waits 2^(k/2) seconds: 1.41, 2, 2.83, 4 ...
    retryInterstitialAttempt += 1;
    // The tenth failure in a row waits 2^(10/2) = 32 seconds. Only a successful load sets the
    // count back to zero.
    const double delay = std::pow(2.0, static_cast<double>(retryInterstitialAttempt) / 2.0);
    StartRoutine(RetryInterstitial(Engine::Ref<IronSourceProvider>(*this), delay));
}

// Swapping the flag to false lets one show end only once: a close that follows the failure finds
// false and raises nothing.
void IronSourceProvider::OnInterstitialShowFailed()
{
    if (!std::exchange(isAdShow, false)) return;
    AdFailEvent.Raise();
    LoadInterstitial();
}

void IronSourceProvider::OnInterstitialClosed()
{
    Halvern::Log::Info("IronSourceProvider :: OnInterstitialAdClosed");
    if (!std::exchange(isAdShow, false)) return;
    EndOfAdEvent.Raise();
    LoadInterstitial();
}

// Static and given a `Ref`, because the provider may be gone when the wait ends. If another caller
// asked for a load 0.4 seconds earlier, `LoadInterstitial` returns at its guard and the retry adds
// no second request.
Engine::Routine IronSourceProvider::RetryInterstitial(Engine::Ref<IronSourceProvider> self, double delayRealtimeSeconds)
{
    co_await Engine::WaitForSecondsRealtime{delayRealtimeSeconds};
    if (IronSourceProvider* provider = self.Get()) provider->LoadInterstitial();
}

/* REWARDED VIDEOS */

bool IronSourceProvider::IsVideoAvailable(const std::string& placement)
{
    if (!ironSourceInitialized) return false;
    ConsentWarning();
    // A video must be loaded and the placement below its cap. Unlike the interstitial query, this
    // one never asks for a load.
    return network->isRewardedVideoAvailable() && !network->isRewardedVideoPlacementCapped(placement);
}

void IronSourceProvider::ShowVideo(const std::string& placement)
{
    if (!ironSourceInitialized) return;
    ConsentWarning();
    Halvern::Log::Info("IronSourceProvider :: ShowVideoForCoin :: " + placement);
    // Saved before the check, since the failure event at the end of the frame takes its placement
    // from this field.
    lastRewardedPlacement = placement;
    if (IsVideoAvailable(placement)) {
        isVideoShowed = true;
        OnGetVideoRequestEvent();
        // Cleared before the show; otherwise a reward from the previous video would make a
        // cancelled one count as a success.
        wasRewarded = false;
        network->showRewardedVideo(placement);
        Halvern::Log::Info("IronSourceProvider :: showRewardedVideo OK");
        return;
    }
    Halvern::Log::Info("IronSourceProvider :: showRewardedVideo FAIL");
    AtEndOfFrame([](IronSourceProvider& provider) { provider.VideoFailEvent.Raise(provider.lastRewardedPlacement); });
}

void IronSourceProvider::OnRewardedVideoClosed()
{
    Halvern::Log::Info("IronSourceProvider :: RewardedVideoAdClosedEvent");
    isVideoShowed = false;
    StartRoutine(CloseVideo(Engine::Ref<IronSourceProvider>(*this)));
}

Engine::Routine IronSourceProvider::CloseVideo(Engine::Ref<IronSourceProvider> self)
{
    // The reward callback may come after the close: it counts while this wait lasts.
    co_await Engine::WaitForSecondsRealtime{kVideoOutcomeDelaySeconds};
    IronSourceProvider* provider = self.Get();
    if (provider == nullptr) co_return;
    if (provider->wasRewarded) {
        provider->VideoSuccessEvent.Raise();
    } else {
        provider->VideoCanceledEvent.Raise();
    }
}

void IronSourceProvider::OnRewardedVideoShowFailed()
{
    Halvern::Log::Info("IronSourceProvider :: VideoFailEvent");
    isVideoShowed = false;
    AtEndOfFrame([](IronSourceProvider& provider) { provider.VideoFailEvent.Raise(provider.lastRewardedPlacement); });
}

void IronSourceProvider::OnRewardedVideoAvailabilityChanged(bool available)
{
    Halvern::Log::Info(std::string("IronSourceProvider :: VideoAvailabilityChangedEvent :: ") +
                       (available ? "True" : "False"));
    if (available) {
        OnVideoCachedSuccessfulEvent();
    } else {
        OnVideoCachedFailEvent();
    }
}

/* BANNER */

void IronSourceProvider::LoadBanner()
{
    if (!ironSourceInitialized) return;
    // While this flag holds, `ShowBanner` starts no second load and `HideBanner` only changes the
    // wish. The loaded or failed callback clears it.
    isBannerCaching = true;
    isBannerCached = false;
    network->loadBanner(IMediationSdk::BannerSize::Smart, IMediationSdk::BannerPosition::Bottom);
}

void IronSourceProvider::ShowBanner()
{
    ConsentWarning();
    if (isBannerCaching) return;
    bannerShowed = true;
    if (isBannerCached) {
        isBannerVisible = true;
        BannerShowEvent.Raise();
        network->displayBanner();
    } else {
        LoadBanner();
    }
}

void IronSourceProvider::HideBanner()
{
    if (isBannerCaching) {
        bannerShowed = false;  // the banner that is loading is hidden as it arrives
    } else if (isBannerCached) {
        HideBannerAd();
    }
}

void IronSourceProvider::HideBannerAd()
{
    if (!ironSourceInitialized) return;
    isBannerVisible = false;
    network->hideBanner();
    AtEndOfFrame([](IronSourceProvider& provider) {
        Halvern::Log::Info("IronSourceProvider OnBannerHide");
        provider.BannerHideEvent.Raise();
    });
}

// Settles what the arrived banner becomes by reading `bannerShowed`. If `HideBanner` came while it
// loaded, the banner is hidden again but stays cached, so a later `ShowBanner` can display it
// without a new load.
void IronSourceProvider::OnBannerLoaded()
{
    BannerShowEvent.Raise();
    isBannerVisible = true;
    isBannerCached = true;
    isBannerCaching = false;
    if (bannerShowed) {
        BannerShowEvent.Raise();
    } else {
        isBannerVisible = false;
        HideBannerAd();
    }
}

// Destroys the failed banner and resets the flags to the state without one. While the banner is
// still wanted, a new load follows at the end of the frame, outside the network's callback.
void IronSourceProvider::OnBannerLoadFailed()
{
    network->destroyBanner();
    isBannerVisible = false;
    isBannerCached = false;
    isBannerCaching = false;
    BannerIsNotShownEvent.Raise();
    if (bannerShowed) AtEndOfFrame([](IronSourceProvider& provider) { provider.LoadBanner(); });
}

/* IMPRESSIONS */

void IronSourceProvider::OnImpression(const IMediationSdk::Impression& impression)
{
    // Only a missing revenue is dropped; a reported revenue of 0.0 still goes on to the receivers
    // below.
    if (!impression.revenue) return;
    const double revenue = *impression.revenue;
    // The match is exact, so an unset parameter or "true" leaves the tracker on. Analytics and
    // attribution below do not depend on it.
    if (LxSDK::GetParameter(kDisableImpressionData) != "TRUE") {
        if (IImpressionTracker* tracker = impressionTracker.Get())
            tracker->TrackImpression(impression.allData, kAdMediationName, revenue);
    }
    if (const auto analytics = LxSDK::Framework().Analytics()) {
        analytics->LogEvent("ad_impression", {{"ad_platform", std::string(kAnalyticsPlatform)},
                                              {"ad_source", impression.adNetwork},
                                              {"ad_format", impression.adUnit},
                                              {"ad_unit_name", impression.instanceName},
                                              {"currency", std::string(kCurrency)},
                                              {"value", revenue}});
    }
    Device::AttributionSdk::Get()->logAdRevenue(
        impression.adNetwork, kAnalyticsPlatform, revenue, kCurrency,
        {{"ad_format", impression.adUnit}, {"ad_unit_name", impression.instanceName}});
}

/* ENGINE */

void IronSourceProvider::OnApplicationPause(bool paused)
{
    // A pause that comes before `Initialize` finds no network and is ignored.
    if (network) network->onApplicationPause(paused);
}

// A step is a plain function pointer and can capture nothing: what it needs, such as
// `lastRewardedPlacement`, is read from the provider when it runs, not when it was queued.
void IronSourceProvider::AtEndOfFrame(void (*step)(IronSourceProvider&))
{
    StartRoutine(EndOfFrameStep(Engine::Ref<IronSourceProvider>(*this), step));
}

Engine::Routine IronSourceProvider::EndOfFrameStep(Engine::Ref<IronSourceProvider> self,
                                                   void (*step)(IronSourceProvider&))
{
    co_await Engine::EndOfFrame{};
    if (IronSourceProvider* provider = self.Get()) step(*provider);
}

}  // namespace Lx
