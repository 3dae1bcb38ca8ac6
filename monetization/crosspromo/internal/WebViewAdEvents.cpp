/*
 * Reads flags out of web view event data and hands events to the handlers in a route table
 * supplied by the caller; neither function keeps state between calls.
 */
#include "monetization/crosspromo/internal/WebViewAdEvents.h"

#include <algorithm>
#include <cctype>

#include "framework/core/Log.h"

namespace Halvern::CrossPromo::internal {

bool ParseEventFlag(std::string_view data)
{
    constexpr std::string_view kTrue = "true";
    // The four-iterator form compares lengths too, so "TRUE" gives true while "tru" and "true "
    // give false.
    return std::equal(data.begin(), data.end(), kTrue.begin(), kTrue.end(), [](char a, char b) {
        // Without the cast, a negative `char` would be undefined input for `std::tolower`.
        return std::tolower(static_cast<unsigned char>(a)) == static_cast<unsigned char>(b);
    });
}

void DispatchWebViewEvent(std::string_view unit, bool controllerSet, std::span<const WebViewEventRoute> routes,
                          const std::string& adId, const std::string& eventId, const std::string& data)
{
    if (!controllerSet) {
        std::string name(unit);
        if (!name.empty()) name.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(name.front())));
        HALVERN_LOG.Error("[CP] " + name + " event received, but the controller is not set!");
        return;
    }
    // The first match wins: a later route with the same name would not run.
    const auto route = std::find_if(routes.begin(), routes.end(), [&eventId](const WebViewEventRoute& candidate) {
        return candidate.eventId == eventId;
    });
    if (route == routes.end()) {
        HALVERN_LOG.Error("[CP] Unrecognized ad event " + eventId + " for " + std::string(unit) + " with id " + adId +
                          " and data: " + data);
        return;
    }
    route->handle(adId, data);
}

}  // namespace Halvern::CrossPromo::internal
