#pragma once

#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "monetization/publisher_sdk/AdType.h"

namespace Lx {

/// Logs the publisher SDK's ad analytics through the framework's analytics service: ads shown, rewarded videos
/// shown and filled, ads failed (only while the device is online), and once per device that it is not a tablet.
/// Without the analytics service the events are skipped silently. Lives on the child object "AnalyticsTracker" of
/// the facade, which calls it from its ad event bindings and its provider check. Main thread.
class AnalyticsTracker final : public Engine::Behaviour {
public:
    /// A display whose diagonal reaches this many inches is a tablet.
    static constexpr double kTabletDiagonalInches = 7.0;
    /// The engine-console warning of a failed ad while the connectivity probe fails.
    static constexpr std::string_view kNoInternetWarning = "No internet connection";

    /// Log "ad" (then "ad_video" for a rewarded video) for an ad shown at `placement`; nothing for a banner.
    void TrackDisplay(AdType adType, const std::string& placement) const;
    /// Log "ad_fill" for an ad the network filled; nothing for a banner.
    void TrackFill(AdType adType) const;
    /// Start the ad-fail routine for an ad that failed at `placement` (nothing for a banner): at the end of the
    /// frame, fetch the connectivity probe (`TrackingSettings`), then log "ad_fail" when it answered, else only the
    /// engine-console warning `kNoInternetWarning`.
    void TrackAdFail(AdType adType, const std::string& placement);
    /// Log "no_tablet" once per device when this device is not a tablet.
    void TrackNoTablet() const;
    /// Return whether the default display's diagonal is at least `kTabletDiagonalInches`; false when the display
    /// cannot tell (a failed query, or a density that is not a positive finite number).
    [[nodiscard]] static bool IsTablet();
    /// Return whether the user limited ad tracking: never on this platform.
    [[nodiscard]] static bool IsLimitedAdTracking() { return false; }

private:
    static Engine::Routine AdFail(AdType adType, std::string placement);
};

}  // namespace Lx
