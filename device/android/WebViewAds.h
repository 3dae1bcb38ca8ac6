#pragma once

#include <memory>

#include "device/android/IWebViewAds.h"

namespace Device::Android {

/// Holds the web-view ads of the running engine: the desktop stand-in (`DesktopWebViewAds`), made on first use, or
/// the one a test or the app set. Kept until the engine shuts down (one engine run is one launch). The calls of
/// `WebViewBanner`, `WebViewInterstitial` and `WebViewRewarded` go to it. Main thread.
class WebViewAds {
public:
    WebViewAds() = delete;

    /// Return the web-view ads, making the desktop stand-in on first use.
    [[nodiscard]] static std::shared_ptr<IWebViewAds> Get();
    /// Use `ads` from now on; null makes the next `Get` make the desktop stand-in again.
    static void Set(std::shared_ptr<IWebViewAds> ads);
};

}  // namespace Device::Android
