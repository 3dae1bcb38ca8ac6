#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "device/android/IWebViewAdEventListener.h"
#include "device/android/WebViewAds.h"

namespace Device::Android {

/// The static calls of the Android runtime class "com.tarnwell.crosspromotion.WebViewRewarded", forwarded to the
/// device's web-view ads (`WebViewAds`). Each show is a full-screen page: it reports "shown", "click" on taps and
/// "hidden" when closed, with data "true" when the reward was earned. Main thread.
class WebViewRewarded {
public:
    /// The Android runtime class these calls stand for.
    static constexpr std::string_view kClassName = "com.tarnwell.crosspromotion.WebViewRewarded";

    WebViewRewarded() = delete;

    /// Send the later events of the rewarded ads to `listener`.
    static void SetAdEventListener(std::shared_ptr<IWebViewAdEventListener> listener)
    {
        WebViewAds::Get()->SetAdEventListener(WebViewAdKind::Rewarded, std::move(listener));
    }
    /// Load the host page with the display content and show it full screen as the ad `adId`.
    static void ShowRewarded(const std::string& adId, const std::string& hostPath, const std::string& displayContent)
    {
        WebViewAds::Get()->Show(WebViewAdKind::Rewarded, adId, hostPath, displayContent);
    }
};

}  // namespace Device::Android
