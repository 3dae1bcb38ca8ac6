#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "device/android/IWebViewAdEventListener.h"
#include "device/android/WebViewAds.h"

namespace Device::Android {

/// The static calls of the Android runtime class "com.tarnwell.crosspromotion.WebViewBanner", forwarded to the
/// device's web-view ads (`WebViewAds`). One banner at a time: a new banner replaces the loaded one, which reports
/// "override". Main thread.
class WebViewBanner {
public:
    /// The Android runtime class these calls stand for.
    static constexpr std::string_view kClassName = "com.tarnwell.crosspromotion.WebViewBanner";

    WebViewBanner() = delete;

    /// Send the banner's later events to `listener`.
    static void SetAdEventListener(std::shared_ptr<IWebViewAdEventListener> listener)
    {
        WebViewAds::Get()->SetAdEventListener(WebViewAdKind::Banner, std::move(listener));
    }
    /// Load the host page with the display content and show it as the banner `bannerId`.
    static void ShowBanner(const std::string& bannerId, const std::string& hostPath, const std::string& displayContent)
    {
        WebViewAds::Get()->Show(WebViewAdKind::Banner, bannerId, hostPath, displayContent);
    }
    /// Hide the banner view.
    static void HideBanner() { WebViewAds::Get()->HideBanner(); }
    /// Remove the banner view.
    static void UnloadBanner() { WebViewAds::Get()->UnloadBanner(); }
};

}  // namespace Device::Android
