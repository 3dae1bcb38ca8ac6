#pragma once

#include <memory>
#include <string>

#include "device/android/IWebViewAdEventListener.h"
#include "device/android/WebViewAdKind.h"

namespace Device::Android {

/// The web-view ads of the Android runtime: the three classes "com.tarnwell.crosspromotion.WebViewBanner",
/// "...WebViewInterstitial" and "...WebViewRewarded" behind one interface, each kind with its own listener. A show
/// takes the ad's identifier, the local path of its HTML host page and the display content (a JSON object whose
/// "$asset_path_0$" names the local creative file), and ends in one closing report: "shown" "false", or "shown"
/// "true" followed later by "hidden" (for a banner: "override" or "unloaded").
///
/// Events come on a thread of the web view's, to the listener of their kind set at the moment of delivery; events
/// raised while a kind has no listener are held until one is set, so a show made before its listener loses nothing.
/// Calls: main thread.
class IWebViewAds {
public:
    virtual ~IWebViewAds() = default;

    /// Send the later events of `kind` to `listener` (null: hold them until a listener is set).
    virtual void SetAdEventListener(WebViewAdKind kind, std::shared_ptr<IWebViewAdEventListener> listener) = 0;
    /// Load the host page `hostPath` with `displayContent` as an ad of `kind` and show it.
    virtual void Show(WebViewAdKind kind, const std::string& adId, const std::string& hostPath,
                      const std::string& displayContent) = 0;
    /// Hide the banner view; it stays loaded.
    virtual void HideBanner() = 0;
    /// Remove the banner view; it reports "unloaded".
    virtual void UnloadBanner() = 0;
};

}  // namespace Device::Android
