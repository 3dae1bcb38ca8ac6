#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "device/android/IWebViewAdEventListener.h"
#include "device/android/WebViewAds.h"

namespace Device::Android {

/// The static calls of the Android runtime class "com.tarnwell.crosspromotion.WebViewInterstitial", forwarded to the
/// device's web-view ads (`WebViewAds`). Each show is a full-screen page: it reports "shown", "click" on taps and
/// "hidden" when closed. Main thread.
class WebViewInterstitial {
public:
    /// The Android runtime class these calls stand for.
    static constexpr std::string_view kClassName = "com.tarnwell.crosspromotion.WebViewInterstitial";

    WebViewInterstitial() = delete;

    /// Send the later events of the interstitial ads to `listener`.
    static void SetAdEventListener(std::shared_ptr<IWebViewAdEventListener> listener)
    {
        WebViewAds::Get()->SetAdEventListener(WebViewAdKind::Interstitial, std::move(listener));
    }
    /// Load the host page with the display content and show it full screen as the ad `adId`.
    static void ShowInterstitial(const std::string& adId, const std::string& hostPath,
                                 const std::string& displayContent)
    {
        WebViewAds::Get()->Show(WebViewAdKind::Interstitial, adId, hostPath, displayContent);
    }
};

}  // namespace Device::Android
