/*
 * Turns calls on the ad into events and service calls; with no view to wait for, `Show` and `Hide`
 * raise their events inside the call.
 */
#include "monetization/crosspromo/BasicAd.h"

#include <utility>

#include "framework/core/Exception.h"
#include "framework/core/Exceptions.h"

namespace Halvern::CrossPromo {

BasicAd::BasicAd(AdUnit adUnit, DisplayedAdInfo info, std::string localHostAssetUrl, std::string localContentAssetUrl,
                 IAdUnitHost& host, ::Engine::LifeToken controllerLife)
    : adUnit(adUnit),
      info(std::move(info)),
      localHostAssetUrl(std::move(localHostAssetUrl)),
      localContentAssetUrl(std::move(localContentAssetUrl)),
      host(host),
      controllerLife(std::move(controllerLife))
{
}

void BasicAd::Show()
{
    if (disposed) {
        Exceptions::Throw(InvalidOperationError(kDisposedMessage));
        return;
    }
    shown.Raise();
}

void BasicAd::Click()
{
    if (!controllerLife.IsAlive()) return;
    // The guard keeps `this` from being used after the ad is gone. The service completes the walk
    // even when no target took the click, so `clicked` is raised then too.
    host.ExecuteClickAsync(adUnit, info).ContinueWith(lifetime.Guard([this](const Tasks::Task<void>&) {
        clicked.Raise();
    }));
}

void BasicAd::Hide()
{
    hidden.Raise();
}

void BasicAd::Impress()
{
    if (impressionTaken || !controllerLife.IsAlive()) return;
    // Set before the call, so a second `Impress` from inside it does nothing.
    impressionTaken = true;
    host.ExecuteImpression(adUnit, info);
}

}  // namespace Halvern::CrossPromo
