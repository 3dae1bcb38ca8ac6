#pragma once

#include <string>

#include "monetization/crosspromo/Rewarded.h"
#include "monetization/crosspromo/WebViewAdController.h"

namespace Halvern::CrossPromo {

/// The rewarded unit's controller: hands out `Rewarded` ads of the placement's ready creatives and takes the
/// rewarded web view's events for them (`HandleAdEvent`, on the main thread).
class RewardedController final : public WebViewAdController<Rewarded> {
public:
    /// Make the controller served by `host`, which outlives it.
    explicit RewardedController(IAdUnitHost& host) : WebViewAdController(host) {}

    /// Take an event of the rewarded web view: "click" runs the ad's click; "hidden" or "OnAdHidden" ends the ad
    /// with the reward its data grants ("true" in any letter case; anything else grants none) and forgets it;
    /// "shown" passes whether it could be shown to it. An event for an ad no longer kept logs a warning; any other
    /// event, or an event while no controller is shared, an error. Main thread.
    static void HandleAdEvent(const std::string& adId, const std::string& eventId, const std::string& data);
};

}  // namespace Halvern::CrossPromo
