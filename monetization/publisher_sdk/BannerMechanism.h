#pragma once

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Connection.h"
#include "engine/Event.h"
#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "monetization/publisher_sdk/IAdsProvider.h"
#include "monetization/publisher_sdk/PartRef.h"

namespace Halvern::CrossPromo {
class IAd;
}

namespace Lx {

// The banner slot
// ===============
//
// The bottom of the screen holds either the mediation provider's banner or a house banner of the cross-promotion
// service. Every banner show through the normal path counts; with the interval "TovixBannerInterval" n above 0,
// shows 1, n + 1, 2n + 1 ... are house banners and the others mediated. While a banner is up, the slot is reloaded
// every "BannerRefreshTime" seconds of real time (one reload is one show), unless the interval is 0: the provider
// then refreshes its own banner.
//
// One house banner is kept across reloads until its summed time on screen passes the refresh period; it is then
// destroyed at the next hide and a new one is asked for at the next house turn. The web view may dispose the kept
// banner on its own (it replaced it by a newer one): such a banner is forgotten, never shown, hidden or destroyed
// again, since those calls would reach the banner that replaced it.
//
// A full-screen ad hides the banner without dropping the game's wish to see one, and the facade's closing events
// bring it back. A banner asked for before the ads started waits for the provider (`BannerQueue`); it is not counted
// as on screen, so a full-screen ad leaves it alone until the first reload or the first show after such an ad puts
// it on the normal path.

/// Decides what stands in the banner slot, reloads it on real time, hides it for full-screen ads and brings it back
/// afterwards (see the top of this file). The facade creates it on its child "BannerMechanism" during the provider
/// check and forwards the game's `ShowBanner` and `HideBanner`. Main thread.
class BannerMechanism final : public Engine::Behaviour {
public:
    /// Seconds of real time between two checks for the provider while a banner waits for it.
    static constexpr double kQueueCheckRealtimeSeconds = 1.0;
    /// The refresh period, in seconds of real time, when "BannerRefreshTime" is empty, 0 or never parsed.
    static constexpr double kDefaultRefreshRealtimeSeconds = 20.0;
    /// The setting of the refresh period, in seconds (invariant culture).
    static constexpr const char* kRefreshTimeKey = "BannerRefreshTime";
    /// The setting of the house-banner interval, a whole number.
    static constexpr const char* kIntervalKey = "TovixBannerInterval";

    /// Raised when a house banner is on screen; the facade raises `BannerDisplayEvent` from it.
    Engine::Event<> BannerShown;

    /// Return the mechanism of the running SDK, or null.
    [[nodiscard]] static BannerMechanism* Instance() { return instance.Get(); }
    /// Return whether a banner is counted as displayed.
    [[nodiscard]] static bool BannerOnScreen();

    /// Publish this mechanism as the instance and follow the facade's closing events; called by the facade right
    /// after creation, so a banner request forwarded before the next frame already finds it.
    void Initialize();
    /// Show a banner: nothing before the ads start began, while one is on screen or while a full-screen ad is up.
    /// Reads both settings, starts the refresh period and fills the slot (see the top of this file).
    void ShowBanner();
    /// Hide the banner; a user action also drops the game's wish to see one.
    void HideBanner(bool userAction);
    /// A full-screen ad is about to show: hide the banner, keeping the wish.
    void FullscreenAdShowed();
    /// Set the mediation provider (the first non-null one is kept) and follow its banner reports.
    void SetAdsProvider(IAdsProvider* provider);
    /// Return the mediation provider, or null before the ads start.
    [[nodiscard]] IAdsProvider* AdsProvider() const { return adsProvider.Get(); }

    /* STATE, for the facade and tests */

    /// Return whether the game wants a banner.
    [[nodiscard]] bool BannerShouldBeShowed() const { return bannerShouldBeShowed; }
    /// Return whether a full-screen ad is up.
    [[nodiscard]] bool InterstitialOnScreen() const { return interstitialOnScreen; }
    /// Return whether the slot holds a house banner.
    [[nodiscard]] bool TovixOnScreen() const { return tovixOnScreen; }
    /// Return the banner shows through the normal path so far.
    [[nodiscard]] int Count() const { return count; }
    /// Return the refresh period read at the last show, in seconds of real time (0 before the first show).
    [[nodiscard]] double RefreshRealtimeSeconds() const { return refreshTimer; }
    /// Return the house banner kept between showings, or null.
    [[nodiscard]] Halvern::CrossPromo::IAd* KeptHouseBanner() const { return currentlyDisplayedCrossPromoBanner.get(); }

protected:
    void Update() override;  // the refresh check

private:
    static inline Engine::InstanceSlot<BannerMechanism> instance;

    void ReadRefreshTime();
    void ReadInterval();
    void ShowHouseBanner();
    void ReloadBanners();
    void AfterFullscreenAd();
    void CatchBanner();
    // Forget the kept house banner when the web view disposed it (see the top of this file).
    void ForgetDisposedHouseBanner();
    static Engine::Routine BannerQueue(Engine::Ref<BannerMechanism> self);

    bool bannerOnScreen = false;
    bool bannerShouldBeShowed = false;
    int count = 0;
    int interval = 0;
    double timer = 0.0;         // real time since start at the last show, in seconds
    double refreshTimer = 0.0;  // seconds of real time
    bool timerRunning = false;
    double tovixBannerTime = 0.0;  // seconds of real time the kept house banner has been on screen, summed
    bool tovixOnScreen = false;
    bool interstitialOnScreen = false;
    bool bannerQueued = false;
    PartRef<IAdsProvider> adsProvider;
    std::shared_ptr<Halvern::CrossPromo::IAd> currentlyDisplayedCrossPromoBanner;
    Engine::ScopedConnection forwardShown;  // the kept house banner's `Shown` to `BannerShown`, while it is up
};

}  // namespace Lx
