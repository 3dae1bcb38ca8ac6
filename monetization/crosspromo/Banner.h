#pragma once

#include <string>

#include "monetization/crosspromo/WebViewAd.h"

namespace Halvern::CrossPromo {

/// A house banner, shown through the Android web-view banner (`Device::Android::WebViewBanner`): the creative's
/// HTML container page with the creative in it, at the bottom of the screen. Handed out by `BannerController`, which
/// keeps it until the web view reports it unloaded.
///
/// `Show` registers a new listener and shows the page; the web view answers "shown" (`Shown` with the impression,
/// or `ShowFailed`), taps on it run the click walk (`Clicked`). `Hide` hides it, and it may be shown again; `Destroy`,
/// or the web view replacing it by a newer banner ("override"), disposes it, and a disposed banner refuses `Show`
/// (callers check `IsDisposed` first). Main thread.
class Banner final : public WebViewAd {
public:
    /// The unit of this ad class.
    static constexpr AdUnit kAdUnit = AdUnit::Banner;

    /// Make the banner `identifier` with its local files and info; `host` is called only while `controllerLife`
    /// lasts.
    Banner(std::string identifier, std::string localHostAssetUrl, std::string localContentAssetUrl,
           DisplayedAdInfo info, IAdUnitHost& host, ::Engine::LifeToken controllerLife);

    /// Log the show, give the web view a new listener bound to `BannerController::HandleAdEvent`, then show the page
    /// ("SetAdEventListener", then "ShowBanner"). On a disposed banner: the disposed error, nothing shown.
    void Show() override;
    /// Log "[CP] Hide banner", hide the banner view and raise `Hidden`; the banner stays usable.
    void Hide() override;
    /// Dispose the banner and remove the banner view ("UnloadBanner").
    void Destroy() override;
    /// Dispose the banner without a call to the web view: it has replaced the banner itself.
    void DestroyInternal() { MarkDisposed(); }
};

}  // namespace Halvern::CrossPromo
