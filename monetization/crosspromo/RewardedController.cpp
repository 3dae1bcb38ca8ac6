/*
 * Routes the rewarded web view's callbacks to the kept ad they name, as the interstitial's handler
 * does, but its close also carries the reward, read from the event's data.
 */
#include "monetization/crosspromo/RewardedController.h"

#include <array>
#include <memory>
#include <string_view>

#include "monetization/crosspromo/internal/WebViewAdEvents.h"

namespace Halvern::CrossPromo {

namespace {

constexpr std::string_view kUnit = "rewarded";

}  // namespace

void RewardedController::HandleAdEvent(const std::string& adId, const std::string& eventId, const std::string& data)
{
    auto* controller = static_cast<RewardedController*>(Shared());
    // One action serves both close names in the table. Data of "TRUE" grants the reward, while "1"
    // or an empty string does not.
    const auto close = [controller](const std::string& id, const std::string& value) {
        if (const auto ad = controller->FindOrWarn(id, "a 'hidden'", kUnit)) {
            ad->HideWithResult(internal::ParseEventFlag(value));
            controller->Forget(id);
        }
    };
    const std::array<internal::WebViewEventRoute, 4> routes{{
        ClickRoute(controller, kUnit),
        {"OnAdHidden", close},
        {"hidden", close},
        ShownRoute(controller, kUnit),
    }};
    // The table is built even without a controller; the flag passed here tells the dispatcher that
    // its actions have nothing to work on.
    internal::DispatchWebViewEvent(kUnit, controller != nullptr, routes, adId, eventId, data);
}

}  // namespace Halvern::CrossPromo
