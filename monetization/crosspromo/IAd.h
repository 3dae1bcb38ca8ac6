#pragma once

#include "engine/Event.h"

namespace Halvern::CrossPromo {

/// A house ad handed out by the cross-promotion service for one request: shown, clicked, hidden and destroyed by
/// its caller, never handed out twice.
///
/// `Destroy` disposes it, and so does its end on screen (each unit says which of its events end it). A disposed ad
/// refuses `Show` with the invalid-operation error "This ad is disposed and should no longer be used. Request new ad
/// through the service." through `Exceptions::Throw`, and shows nothing; callers that must not meet that error
/// check `IsDisposed` first. A banner, interstitial or rewarded ad executes its impression at most once. The
/// events are raised on the main thread.
class IAd {
public:
    /// The error text of `Show` on a disposed ad.
    static constexpr const char* kDisposedMessage =
        "This ad is disposed and should no longer be used. Request new ad through the service.";

    virtual ~IAd() = default;

    [[nodiscard]] virtual ::Engine::Event<>& Shown() = 0;       ///< The ad is on screen.
    [[nodiscard]] virtual ::Engine::Event<>& Hidden() = 0;      ///< The ad left the screen.
    [[nodiscard]] virtual ::Engine::Event<>& ShowFailed() = 0;  ///< The ad could not be shown.
    [[nodiscard]] virtual ::Engine::Event<>& Clicked() = 0;     ///< The click was handled.

    /// Show the ad; on a disposed ad raise the disposed error instead (see above).
    virtual void Show() = 0;
    /// Run the click targets for this ad, then raise `Clicked`; returns without waiting.
    virtual void Click() = 0;
    /// Take the ad off screen; it may be shown again.
    virtual void Hide() = 0;
    /// Dispose the ad; it is not shown again.
    virtual void Destroy() = 0;
    /// Report the impression (once per ad) and move its placement's queue on.
    virtual void Impress() = 0;
    /// Return whether the ad was disposed, by `Destroy` or by its end on screen.
    [[nodiscard]] virtual bool IsDisposed() const = 0;
};

}  // namespace Halvern::CrossPromo
