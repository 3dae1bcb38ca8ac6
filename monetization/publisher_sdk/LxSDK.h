#pragma once

#include <memory>
#include <string>

#include "engine/Event.h"

namespace Lx {

class ILxSDK;

// The publisher SDK facade
// ========================
//
// `LxSDK` is the game's one door to the publisher SDK: its start, the rewarded, interstitial and banner ads by
// placement, and the static ad events. The facade forwards every call to the SDK bound with `Bind`; until one is
// bound it is inert, as an SDK that never started: the start does nothing, `initializationComplete()` stays false,
// nothing is ready, shows and reports do nothing and no event is raised. Binding replaces the SDK in place, so the
// game's calls stay as they are.
//
// Every call and every event belongs to the main thread. The bound SDK, the flag and the handlers of the events
// belong to one engine run: they are dropped when the engine shuts down.

/// The static facade of the publisher SDK: start, ads by placement and ad events. Main thread.
class LxSDK {
public:
    LxSDK() = delete;

    /* BINDING */

    /// Forward every call to `sdk` from now on; null makes the facade inert again. Kept until the engine shuts down.
    static void Bind(std::shared_ptr<ILxSDK> sdk);
    /// Return the bound SDK, or null while the facade is inert.
    [[nodiscard]] static std::shared_ptr<ILxSDK> Bound();
    /// For the bound SDK: its ad-mediation network begins to initialize. The first call sets
    /// `initializationComplete()` and raises `InitializationStartEvent`; later calls do nothing.
    static void ReportInitializationStarted();

    /* START */

    /// Start the SDK; may be called any number of times (only the first start of the bound SDK does anything).
    static void StartLxSDK();
    /// Return whether the SDK has begun to initialize its ad-mediation network: false at start, true once that
    /// happened, never cleared.
    [[nodiscard]] static bool initializationComplete();
    /// Raised once, when `initializationComplete()` becomes true; a handler added after that is never called.
    [[nodiscard]] static Engine::Event<>& InitializationStartEvent();

    /* ADS */

    /// Return whether a rewarded video is ready for `placement` (with `withCrossPromotion`, a house ad counts too);
    /// false while inert.
    [[nodiscard]] static bool IsRewardedReady(const std::string& placement, bool withCrossPromotion);
    /// Show a rewarded video at `placement`; the outcome arrives only through the video events.
    static void ShowRewarded(const std::string& placement);
    /// Return whether an interstitial is ready for `placement`; false while inert.
    [[nodiscard]] static bool IsInterstitialReady(const std::string& placement);
    /// Show an interstitial at `placement`; the outcome arrives only through the interstitial events.
    static void ShowInterstitial(const std::string& placement);
    /// Report that no rewarded video was ready at `placement` (the analytics event "ad_fail").
    static void TrackNoRewardedVideo(const std::string& placement);
    /// Ask for the banner.
    static void ShowBanner();
    /// Hide the banner, as a user action.
    static void HideBanner();

    /* AD EVENTS */

    /// Raised when a rewarded video was watched to the end.
    [[nodiscard]] static Engine::Event<>& VideoSuccessEvent();
    /// Raised when a rewarded video was closed before the reward.
    [[nodiscard]] static Engine::Event<>& VideoCancelEvent();
    /// Raised when a rewarded video failed to show.
    [[nodiscard]] static Engine::Event<>& VideoFailEvent();
    /// Raised when a rewarded video started to show.
    [[nodiscard]] static Engine::Event<>& VideoDisplayEvent();
    /// Raised when an interstitial started to show.
    [[nodiscard]] static Engine::Event<>& InterstitialDisplayEvent();
    /// Raised when an interstitial was closed.
    [[nodiscard]] static Engine::Event<>& InterstitialCloseEvent();
    /// Raised when an interstitial failed to show.
    [[nodiscard]] static Engine::Event<>& InterstitialFailEvent();
};

}  // namespace Lx
