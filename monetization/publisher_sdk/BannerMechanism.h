#pragma once

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "monetization/publisher_sdk/IAdsProvider.h"
#include "monetization/publisher_sdk/PartRef.h"

namespace Lx {

/// Keeps the bottom banner: shows the mediation provider's banner while the game wants one, hides it while a
/// full-screen ad is up and brings it back afterwards, and holds a banner asked for before the ads start until the
/// provider is set (checked every second of real time).
///
/// For now it shows mediated banners only, without reloads. The facade creates it on its child "BannerMechanism"
/// during the provider check and forwards the game's `ShowBanner` and `HideBanner`. Main thread.
class BannerMechanism final : public Engine::Behaviour {
public:
    /// Seconds of real time between two checks for the provider while a banner waits for it.
    static constexpr double kQueueCheckRealtimeSeconds = 1.0;

    /// Raised when a house banner was shown; the facade raises `BannerDisplayEvent` from it.
    Engine::Event<> BannerShown;

    /* RECORD, for tests */

    int showBannerCalls = 0;          ///< `ShowBanner` calls, the refused ones included.
    int hideBannerCalls = 0;          ///< `HideBanner` calls.
    int fullscreenAdShowedCalls = 0;  ///< `FullscreenAdShowed` calls.

    /// Return the mechanism of the running SDK, or null.
    [[nodiscard]] static BannerMechanism* Instance() { return instance.Get(); }
    /// Return whether a banner is counted as displayed.
    [[nodiscard]] static bool BannerOnScreen();

    /// Publish this mechanism as the instance and follow the facade's closing events; called by the facade right
    /// after creation, so a banner request forwarded before the next frame already finds it.
    void Initialize();
    /// Show the banner, unless the ads start has not begun, one is on screen or a full-screen ad is up.
    void ShowBanner();
    /// Hide the banner; a user action also drops the game's wish to see one.
    void HideBanner(bool userAction);
    /// A full-screen ad is about to show: hide the banner, keeping the wish.
    void FullscreenAdShowed();
    /// Set the mediation provider (the first non-null one is kept).
    void SetAdsProvider(IAdsProvider* provider);
    /// Return the mediation provider, or null before the ads start.
    [[nodiscard]] IAdsProvider* AdsProvider() const { return adsProvider.Get(); }
    /// Return whether the game wants a banner.
    [[nodiscard]] bool BannerShouldBeShowed() const { return bannerShouldBeShowed; }
    /// Return whether a full-screen ad is up.
    [[nodiscard]] bool InterstitialOnScreen() const { return interstitialOnScreen; }

private:
    static inline Engine::InstanceSlot<BannerMechanism> instance;

    void AfterFullscreenAd();
    static Engine::Routine BannerQueue(Engine::Ref<BannerMechanism> self);

    bool bannerOnScreen = false;
    bool bannerShouldBeShowed = false;
    int count = 0;
    bool interstitialOnScreen = false;
    bool bannerQueued = false;
    PartRef<IAdsProvider> adsProvider;
};

}  // namespace Lx
