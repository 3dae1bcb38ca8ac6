#pragma once

#include <string>

namespace Device::Android {

/// The Android runtime interface "com.tarnwell.crosspromotion.WebViewAdEventListener": what a web-view ad reports
/// to. Called on a thread of the web view's (never the main thread, never inside the call that caused the event),
/// so an implementation hands the event to the main thread itself.
///
/// Events, with the identifier given to the show call as `adId`: "shown" (data "true" or "false": whether the page
/// could be shown), "click", "hidden" (for the rewarded ad, data "true" when the reward was earned), and for banners
/// "override" (the banner was replaced by a newer one) and "unloaded" (the banner was removed).
class IWebViewAdEventListener {
public:
    virtual ~IWebViewAdEventListener() = default;

    /// Take one event of the ad `adId`.
    virtual void OnAdEventReceived(const std::string& adId, const std::string& eventId, const std::string& data) = 0;
};

}  // namespace Device::Android
