#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace Halvern::CrossPromo::internal {

/// Return the flag an event of the web view carries in its data: true for "true" in any letter case; false for
/// "false" and for anything else (empty, "1", "yes").
[[nodiscard]] bool ParseEventFlag(std::string_view data);

/// What a unit does with one kind of event of its web view.
struct WebViewEventRoute {
    std::string_view eventId;  ///< The event's name, byte for byte ("shown", "click", ...).
    /// Take the event: the ad's identifier and the event's data.
    std::function<void(const std::string& adId, const std::string& data)> handle;
};

/// Hand an event of a unit's web view to the route of its name: the one event dispatch of the banner, interstitial
/// and rewarded units. `unit` is the unit as the lines name it, in lower case ("banner"). Without a controller
/// (`controllerSet` false) nothing is routed and the error "[CP] Banner event received, but the controller is not
/// set!" is logged (the unit's name capitalised); an event no route takes logs the error "[CP] Unrecognized ad event
/// <eventId> for banner with id <adId> and data: <data>". Main thread.
void DispatchWebViewEvent(std::string_view unit, bool controllerSet, std::span<const WebViewEventRoute> routes,
                          const std::string& adId, const std::string& eventId, const std::string& data);

}  // namespace Halvern::CrossPromo::internal
