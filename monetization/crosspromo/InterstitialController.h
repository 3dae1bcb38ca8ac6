#pragma once

#include <string>

#include "monetization/crosspromo/Interstitial.h"
#include "monetization/crosspromo/WebViewAdController.h"

namespace Halvern::CrossPromo {

/// The interstitial unit's controller: hands out `Interstitial` ads of the placement's ready creatives and takes
/// the interstitial web view's events for them (`HandleAdEvent`, on the main thread).
class InterstitialController final : public WebViewAdController<Interstitial> {
public:
    /// Make the controller served by `host`, which outlives it.
    explicit InterstitialController(IAdUnitHost& host) : WebViewAdController(host) {}

    /// Take an event of the interstitial web view: "click" runs the ad's click, "hidden" raises its `Hidden`,
    /// disposes and forgets it, "shown" passes whether it could be shown ("true" in any letter case) to it. An event
    /// for an ad no longer kept logs a warning; any other event, or an event while no controller is shared, an
    /// error. Main thread.
    static void HandleAdEvent(const std::string& adId, const std::string& eventId, const std::string& data);
};

}  // namespace Halvern::CrossPromo
