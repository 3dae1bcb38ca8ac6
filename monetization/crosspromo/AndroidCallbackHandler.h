#pragma once

#include <functional>
#include <string>

#include "device/android/IWebViewAdEventListener.h"

namespace Halvern::CrossPromo {

/// The listener proxy the web-view units hand to their web view: it implements the Android runtime interface
/// "com.tarnwell.crosspromotion.WebViewAdEventListener" and passes each event, with its three texts, to its handler
/// on the main thread. The web view calls it on a thread of its own; the event is queued for the main thread
/// (`ThreadUtility::ExecuteOnMainThread`) and handled at the next drain, so the units, their ads and everything
/// downstream only ever run on the main thread.
class AndroidCallbackHandler final : public Device::Android::IWebViewAdEventListener {
public:
    /// Takes one event: the ad's identifier, the event's name and its data. Runs on the main thread.
    using Handler = std::function<void(const std::string& adId, const std::string& eventId, const std::string& data)>;

    /// Make the proxy of `handler`.
    explicit AndroidCallbackHandler(Handler handler);

    /// Queue the event for `handler` on the main thread (at once when called there). Any thread.
    void OnAdEventReceived(const std::string& adId, const std::string& eventId, const std::string& data) override;

private:
    Handler handler;
};

}  // namespace Halvern::CrossPromo
