/*
 * Drives the Android banner view through its static functions, and hears back through the
 * controller's static event handler, which gets the identifier given at `Show`.
 */
#include "monetization/crosspromo/Banner.h"

#include <memory>
#include <optional>
#include <utility>

#include "device/android/WebViewBanner.h"
#include "framework/core/Log.h"
#include "monetization/crosspromo/AndroidCallbackHandler.h"
#include "monetization/crosspromo/BannerController.h"

namespace Halvern::CrossPromo {

Banner::Banner(std::string identifier, std::string localHostAssetUrl, std::string localContentAssetUrl,
               DisplayedAdInfo info, IAdUnitHost& host, ::Engine::LifeToken controllerLife)
    : WebViewAd(kAdUnit, std::move(identifier), std::move(localHostAssetUrl), std::move(localContentAssetUrl),
                std::move(info), host, std::move(controllerLife))
{
}

void Banner::Show()
{
    // Empty when the show must not go on; neither the listener nor the view is touched then.
    const std::optional<std::string> content = BeginShow("banner");
    if (!content) return;
    // The banner listens before it shows; the interstitial and the rewarded ad the other way round.
    Device::Android::WebViewBanner::SetAdEventListener(
        std::make_shared<AndroidCallbackHandler>(&BannerController::HandleAdEvent));
    Device::Android::WebViewBanner::ShowBanner(Identifier(), LocalHostAssetUrl(), *content);
}

void Banner::Hide()
{
    HALVERN_LOG.Info("[CP] Hide banner");
    Device::Android::WebViewBanner::HideBanner();
    // Raised by the call itself: the view's own "hidden" event is only logged by the controller.
    Hidden().Raise();
}

void Banner::Destroy()
{
    // Marked first, so the banner refuses to show from here on; the controller forgets it only at
    // the "unloaded" event.
    MarkDisposed();
    Device::Android::WebViewBanner::UnloadBanner();
}

}  // namespace Halvern::CrossPromo
