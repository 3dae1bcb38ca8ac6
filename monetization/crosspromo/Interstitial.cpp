/*
 * Binds the shared web-view ad to the interstitial unit: `Show` hands the base the two device
 * calls and the controller's event handler, and the page's close comes back through that handler
 * into `Hide`.
 */
#include "monetization/crosspromo/Interstitial.h"

#include <utility>

#include "device/android/WebViewInterstitial.h"
#include "monetization/crosspromo/InterstitialController.h"

namespace Halvern::CrossPromo {

Interstitial::Interstitial(std::string identifier, std::string localHostAssetUrl, std::string localContentAssetUrl,
                           DisplayedAdInfo info, IAdUnitHost& host, ::Engine::LifeToken controllerLife)
    : WebViewAd(kAdUnit, std::move(identifier), std::move(localHostAssetUrl), std::move(localContentAssetUrl),
                std::move(info), host, std::move(controllerLife))
{
}

void Interstitial::Show()
{
    ShowFullScreen("interstitial", &Device::Android::WebViewInterstitial::ShowInterstitial,
                   &Device::Android::WebViewInterstitial::SetAdEventListener, &InterstitialController::HandleAdEvent);
}

void Interstitial::Hide()
{
    // Handlers of `Hidden` run while the ad is not yet disposed by this call; the rewarded ad does
    // it the other way round.
    Hidden().Raise();
    MarkDisposed();
}

}  // namespace Halvern::CrossPromo
