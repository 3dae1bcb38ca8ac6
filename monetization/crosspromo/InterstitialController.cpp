/*
 * Routes the interstitial web view's callbacks to the kept ad they name: the static handler
 * fetches the shared controller, builds a small table of event names and actions, and lets the
 * common dispatcher pick one.
 */
#include "monetization/crosspromo/InterstitialController.h"

#include <array>
#include <memory>
#include <string_view>

#include "monetization/crosspromo/internal/WebViewAdEvents.h"

namespace Halvern::CrossPromo {

namespace {

constexpr std::string_view kUnit = "interstitial";

}  // namespace

void InterstitialController::HandleAdEvent(const std::string& adId, const std::string& eventId, const std::string& data)
{
    auto* controller = static_cast<InterstitialController*>(Shared());
    const std::array<internal::WebViewEventRoute, 3> routes{{
        ClickRoute(controller, kUnit),
        {"hidden",
         [controller](const std::string& id, const std::string&) {
             if (const auto ad = controller->FindOrWarn(id, "a 'hidden'", kUnit)) {
                 // Hide first, so the ad is still kept by the controller while the `Hidden`
                 // handlers run.
                 ad->Hide();
                 controller->Forget(id);
             }
         }},
        ShownRoute(controller, kUnit),
    }};
    internal::DispatchWebViewEvent(kUnit, controller != nullptr, routes, adId, eventId, data);
}

}  // namespace Halvern::CrossPromo
