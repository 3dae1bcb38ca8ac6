#include "monetization/crosspromo/Interstitial.h"

#include <memory>
#include <optional>
#include <utility>

#include "device/android/WebViewInterstitial.h"
#include "monetization/crosspromo/AndroidCallbackHandler.h"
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
    const std::optional<std::string> content = BeginShow("interstitial");
    if (!content) return;
    Device::Android::WebViewInterstitial::ShowInterstitial(Identifier(), LocalHostAssetUrl(), *content);
    Device::Android::WebViewInterstitial::SetAdEventListener(
        std::make_shared<AndroidCallbackHandler>(&InterstitialController::HandleAdEvent));
}

void Interstitial::Hide()
{
    Hidden().Raise();
    MarkDisposed();
}

}  // namespace Halvern::CrossPromo
