#pragma once

#include <functional>
#include <string>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/foundation/ads/AdVariantReference.h"

namespace Drosk::Core {
class SDKManager;
}

namespace Drosk::Ads {

// The studio ad layer
// ===================
//
// Every rewarded video, interstitial and banner of the game goes through `AdManager` with a placement. It applies
// the studio's rules, then asks the publisher SDK (`Lx::LxSDK`) to show the ad, and turns the SDK's ad events into
// the callbacks its callers passed:
// - nothing at all in review mode (`SDKManager::reviewMode()`);
// - a rewarded video needs "video_active" and no "rewarded_disabled_<placement>"; a video that is not ready is
//   reported as a no-fill ("check_no_fill"), once per shortage with "check_no_fill_once_per_variant";
// - an interstitial needs 60 lifetime seconds of play, "INTERSTITIALS_ACTIVE" and no
//   "interstitials_disabled_<placement>", then a time rule (play seconds since the last interstitial closed) and a
//   frequency rule (requests since then, the current one included), both or either by
//   "INTERSTITIAL_AD_INTERVAL_DEPENDENCY";
// - the banner needs "BANNERS_ACTIVE" and is requested at most once per run.
// Placement keys use the id in ASCII lower case. Remote keys read as their defaults until remote configuration is
// ready.
//
// Each request ends in exactly one call of its callback: at once when it is refused, else from the SDK's closing
// event. A callback is taken out of its slot before it runs, so a callback that starts the next request keeps that
// request's callback, and a late or stray SDK event finds nothing to run.
//
// All static, main thread; the state belongs to one engine run and is dropped when the engine shuts down.

/// The static studio ad layer: availability rules, requests by placement, and the SDK's ad events.
class AdManager {
public:
    AdManager() = delete;

    /// Read "RESET_INTERSTITIAL_INTERVAL" and "RV_RESET_INT_QUEUE", and again every second of real time until both
    /// are present.
    static void Init();
    /// Subscribe the ad rules to the SDK's ad events; once per run (again does nothing).
    static void SetupPMEvents();

    /// Return whether a rewarded video may be shown at `variant` now; reports a no-fill by the rules above.
    [[nodiscard]] static bool IsRewardedAvailable(const AdVariantReference& variant, const std::string& suffix);
    /// Show a rewarded video at `variant`: `callback` gets true when it was watched to the end, else false;
    /// `videoStartCallback` (may be empty) runs when it starts to show. Unavailable: both slots are cleared, then
    /// `callback(false)` and `videoStartCallback` run at once.
    static void ShowRewarded(const AdVariantReference& variant, std::function<void(bool)> callback,
                             const std::string& suffix, std::function<void()> videoStartCallback = {});
    /// Return whether an interstitial may be shown at `variant` now (`suffix` is not used).
    [[nodiscard]] static bool IsInterstitialAvailable(const AdVariantReference& variant, const std::string& suffix);
    /// Count the request and show an interstitial at `variant` when the rules allow; `callback` (may be empty)
    /// runs when it is over, or at once when none is shown.
    static void ShowInterstitial(const AdVariantReference& variant, std::function<void()> callback);

    /// Request the banner, unless review mode is on, it was requested already in this run, or "BANNERS_ACTIVE" is
    /// false.
    static void ShowBanner();
    /// Hide the banner when it was requested.
    static void HideBanner();
    /// A routine: wait `waitTime` seconds of game time, then `ShowBanner` now when remote configuration is ready,
    /// else once it is fetched. Runs on the behaviour that starts it.
    static Engine::Routine DelayedShowBanner(double waitTime);

    /// Log "Resetting Interstitial, time too? " with "True" or "False"; restart the request count, and with
    /// `resetTime` the play seconds since the last interstitial.
    static void ResetInterstitialTracking(bool resetTime);
    /// Poll `adVariant` once a second until a rewarded video is available, then run `callback`; for as long as
    /// `owner` lives, and at most one poll per owner.
    static void FetchRV(Engine::Ref<Engine::Object> owner, const AdVariantReference& adVariant,
                        std::function<void()> callback);

    /// Raised when a full-screen ad began.
    [[nodiscard]] static Engine::Event<>& adStarted();
    /// Raised when a full-screen ad ended.
    [[nodiscard]] static Engine::Event<>& adFinished();
    /// Return whether a full-screen ad is on screen.
    [[nodiscard]] static bool isWatchingAd();
    /// Return the seconds of play since the last interstitial closed (or the last reset).
    [[nodiscard]] static int timeFromLastInterstitial();
    /// Return the interstitial requests since the last reset.
    [[nodiscard]] static int interstitialCount();

private:
    friend class Core::SDKManager;  // its play-second counter drives the interstitial time rule

    /// Add one second of play to the time since the last interstitial.
    static void CountPlaySecond();
};

}  // namespace Drosk::Ads
