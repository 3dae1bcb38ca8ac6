#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "monetization/publisher_sdk/AdType.h"

namespace Lx {

/// The publisher SDK's ad analytics: ad shown, video filled, ad failed, and once per device whether it is not a
/// tablet. For now it records what it is asked and logs nothing. The facade creates it on its child
/// "AnalyticsTracker" and calls it from its ad event bindings and its provider check. Main thread.
class AnalyticsTracker final : public Engine::Behaviour {
public:
    /// One call the tracker was asked, by operation name ("TrackDisplay", "TrackFill", "TrackNoTablet",
    /// "TrackAdFail"), with its ad type and placement where it takes them.
    struct Call {
        std::string operation;
        AdType adType = AdType::interstitial;
        std::string placement;
        [[nodiscard]] bool operator==(const Call&) const = default;
    };

    std::vector<Call> calls;  ///< Every call so far, in order.

    /// An ad of `adType` started at `placement`.
    void TrackDisplay(AdType adType, const std::string& placement);
    /// An ad of `adType` was filled.
    void TrackFill(AdType adType);
    /// Start the ad-fail report for an ad of `adType` at `placement`.
    void TrackAdFail(AdType adType, const std::string& placement);
    /// Report, once per device, that this device is not a tablet.
    void TrackNoTablet();
};

}  // namespace Lx
