/*
 * Binds the shared web-view ad to the rewarded unit and adds the reward result: the web view's
 * close arrives through the controller in `HideWithResult`, which is also where a `Hide` from the
 * game ends.
 */
#include "monetization/crosspromo/Rewarded.h"

#include <utility>

#include "device/android/WebViewRewarded.h"
#include "monetization/crosspromo/RewardedController.h"

namespace Halvern::CrossPromo {

Rewarded::Rewarded(std::string identifier, std::string localHostAssetUrl, std::string localContentAssetUrl,
                   DisplayedAdInfo info, IAdUnitHost& host, ::Engine::LifeToken controllerLife)
    : WebViewAd(kAdUnit, std::move(identifier), std::move(localHostAssetUrl), std::move(localContentAssetUrl),
                std::move(info), host, std::move(controllerLife))
{
}

void Rewarded::Show()
{
    ShowFullScreen("rewarded", &Device::Android::WebViewRewarded::ShowRewarded,
                   &Device::Android::WebViewRewarded::SetAdEventListener, &RewardedController::HandleAdEvent);
}

void Rewarded::HideWithResult(bool granted)
{
    // State is settled before anyone is told, so a handler of either event that reads
    // `GrantReward` gets the final answer.
    MarkDisposed();
    grantReward = granted;
    hiddenWithResult.Raise(granted);
    Hidden().Raise();
}

}  // namespace Halvern::CrossPromo
