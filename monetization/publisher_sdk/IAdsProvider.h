#pragma once

#include <string>

#include "engine/Event.h"

namespace Lx {

/// The ad-mediation network as the SDK's mechanisms see it: interstitials, rewarded videos and the bottom banner,
/// and the events through which the network's answers come back.
///
/// The facade creates the one provider on its child object when the ads start (`LxSDK::MediationProviderType`),
/// gives it the privacy-policy consent (`SetConsent`), binds its events and calls `Initialize`; the interstitial,
/// rewarded and banner mechanisms call it from then on. Every call and every event is on the main thread. A failure
/// is never raised inside the call that asked: it comes at the end of that frame or later.
class IAdsProvider {
public:
    virtual ~IAdsProvider() = default;

    /* EVENTS, in the interface's slot order */

    Engine::Event<> AdFailEvent;                                 ///< An interstitial show failed.
    Engine::Event<> EndOfAdEvent;                                ///< An interstitial was closed.
    Engine::Event<> InterstitialCachedSuccessfulEvent;           ///< An interstitial finished loading.
    Engine::Event<> InterstitialCachedFailEvent;                 ///< An interstitial load failed.
    Engine::Event<const std::string&> InterstitialDisplayEvent;  ///< An interstitial opened, with its placement.
    Engine::Event<> InterstitialClickedEvent;                    ///< An interstitial was clicked.
    Engine::Event<> GetInterstitialRequestEvent;                 ///< An interstitial load was asked of the network.
    Engine::Event<> VideoCachedSuccessfulEvent;                  ///< A rewarded video became available.
    Engine::Event<> VideoCachedFailEvent;                        ///< No rewarded video is available any more.
    Engine::Event<const std::string&> VideoDisplayEvent;         ///< A rewarded video opened, with its placement.
    Engine::Event<> VideoSuccessEvent;                           ///< A rewarded video ended with the reward.
    Engine::Event<const std::string&> VideoFailEvent;            ///< A rewarded video could not be shown; placement.
    Engine::Event<> VideoCanceledEvent;                          ///< A rewarded video ended without the reward.
    Engine::Event<> VideoClickEvent;                             ///< A rewarded video was clicked.
    Engine::Event<> GetVideoRequestEvent;                        ///< A rewarded video show was asked of the network.
    Engine::Event<> BannerShowEvent;                             ///< The banner was shown (or finished loading).
    Engine::Event<> BannerHideEvent;                             ///< The banner was hidden.
    Engine::Event<> BannerIsNotShownEvent;                       ///< The banner failed to load.
    Engine::Event<const std::string&> ClickOnBannerEvent;        ///< The banner was clicked; the network's name.

    /* OPERATIONS */

    /// Start the network; with `autoInterstitialCaching` the provider keeps an interstitial loaded by itself.
    virtual void Initialize(bool autoInterstitialCaching) = 0;
    /// Store the privacy-policy consent; it takes effect at `Initialize`.
    virtual void SetConsent(bool hasConsent) = 0;
    /// Load an interstitial when none is ready.
    virtual void StartCachingInterstitial() = 0;
    /// Return whether an interstitial can be shown at `placement` now (false before the network has started).
    [[nodiscard]] virtual bool IsInterstitialReady(const std::string& placement) = 0;
    /// Show an interstitial at `placement`, or load one when none can be shown.
    virtual void ShowAdWithLocation(const std::string& placement) = 0;
    /// Return whether a rewarded video can be shown at `placement` now (false before the network has started).
    [[nodiscard]] virtual bool IsVideoAvailable(const std::string& placement) = 0;
    /// Return whether a rewarded video is being shown.
    [[nodiscard]] virtual bool IsVideoShowed() = 0;
    /// Show a rewarded video at `placement`; when none is available, `VideoFailEvent` at the end of the frame.
    virtual void ShowVideo(const std::string& placement) = 0;
    /// Show the bottom banner, loading it first when needed.
    virtual void ShowBanner() = 0;
    /// Hide the bottom banner.
    virtual void HideBanner() = 0;
};

}  // namespace Lx
