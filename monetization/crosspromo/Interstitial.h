#pragma once

#include <string>

#include "monetization/crosspromo/WebViewAd.h"

namespace Halvern::CrossPromo {

/// A house interstitial, shown full screen through the Android web-view interstitial
/// (`Device::Android::WebViewInterstitial`). Handed out by `InterstitialController`, which keeps it until the web
/// view reports it hidden.
///
/// `Show` shows the page, then registers a new listener; the web view answers "shown" (`Shown` with the impression,
/// or `ShowFailed`), taps run the click walk (`Clicked`), and its close raises `Hidden` and disposes the ad. The
/// game cannot close a shown interstitial: `Hide` only raises `Hidden` and disposes the ad. Main thread.
class Interstitial final : public WebViewAd {
public:
    /// The unit of this ad class.
    static constexpr AdUnit kAdUnit = AdUnit::Interstitial;

    /// Make the interstitial `identifier` with its local files and info; `host` is called only while
    /// `controllerLife` lasts.
    Interstitial(std::string identifier, std::string localHostAssetUrl, std::string localContentAssetUrl,
                 DisplayedAdInfo info, IAdUnitHost& host, ::Engine::LifeToken controllerLife);

    /// Log the show, show the page ("ShowInterstitial"), then give the web view a new listener bound to
    /// `InterstitialController::HandleAdEvent` ("SetAdEventListener"): the web view holds the events raised before
    /// it. On a disposed ad the disposed error is raised inside the show, never passed to the caller, and nothing is
    /// shown.
    void Show() override;
    /// Raise `Hidden`, then dispose the ad; nothing is sent to the web view.
    void Hide() override;
    /// Dispose the ad.
    void Destroy() override { MarkDisposed(); }
};

}  // namespace Halvern::CrossPromo
