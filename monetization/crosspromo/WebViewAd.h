#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <memory>

#include "device/android/IWebViewAdEventListener.h"
#include "engine/Event.h"
#include "engine/Lifetime.h"
#include "monetization/crosspromo/AdUnit.h"
#include "monetization/crosspromo/AndroidCallbackHandler.h"
#include "monetization/crosspromo/DisplayedAdInfo.h"
#include "monetization/crosspromo/IAd.h"
#include "monetization/crosspromo/IAdUnitHost.h"

namespace Halvern::CrossPromo {

/// What the house ads shown through the Android web view (`Banner`, `Interstitial`, `Rewarded`) have in common: a
/// new GUID as identifier, the local files of the creative (the HTML host page and the creative it loads), what the
/// ad knows of it, the impression taken at most once, and the click that runs the service's click walk before
/// `Clicked`. Each unit adds how it shows and ends.
///
/// The web view's events reach an ad through its unit's controller on the main thread; every call and event of an
/// ad belongs to the main thread. Once its controller is gone (the service ended), the ad no longer calls the
/// service.
class WebViewAd : public IAd {
public:
    /// The key of the display content that names the creative's local path.
    static constexpr std::string_view kAssetPathKey = "$asset_path_0$";

    WebViewAd(const WebViewAd&) = delete;
    WebViewAd& operator=(const WebViewAd&) = delete;

    [[nodiscard]] ::Engine::Event<>& Shown() override { return shown; }
    [[nodiscard]] ::Engine::Event<>& Hidden() override { return hidden; }
    [[nodiscard]] ::Engine::Event<>& ShowFailed() override { return showFailed; }
    [[nodiscard]] ::Engine::Event<>& Clicked() override { return clicked; }

    /// Run the service's click walk without waiting for it, then raise `Clicked`; an error is logged as "[CP]
    /// Exception during click.\n<error>" and `Clicked` is not raised.
    void Click() override;
    /// Take the impression, once per ad: the service reports it and moves the placement's queue on.
    void Impress() override;
    [[nodiscard]] bool IsDisposed() const override { return isDestroyed; }

    /// Take the web view's answer to the show: on success the impression and `Shown`, else `ShowFailed`.
    void OnAdExecuted(bool success);

    /// Return the ad's identifier: a GUID in lower case, 8-4-4-4-12.
    [[nodiscard]] const std::string& Identifier() const { return identifier; }
    /// Return the local path of the HTML host page.
    [[nodiscard]] const std::string& LocalHostAssetUrl() const { return localHostAssetUrl; }
    /// Return the local path of the creative.
    [[nodiscard]] const std::string& LocalContentAssetUrl() const { return localContentAssetUrl; }
    /// Return what the ad knows of its creative.
    [[nodiscard]] const DisplayedAdInfo& Info() const { return currentlyDisplayedAdInfo; }
    /// Return the display content the host page reads: the JSON object {"$asset_path_0$":"<creative path>"}, written
    /// by the framework's serializer.
    [[nodiscard]] std::string DisplayContent() const;

protected:
    /// Make the ad `identifier` of `adUnit` with its local files and info; `host` is called only while
    /// `controllerLife` lasts.
    WebViewAd(AdUnit adUnit, std::string identifier, std::string localHostAssetUrl, std::string localContentAssetUrl,
              DisplayedAdInfo info, IAdUnitHost& host, ::Engine::LifeToken controllerLife);

    /// Start a show of the unit named `unit` ("banner"): on a disposed ad raise the disposed error through
    /// `Exceptions::Throw` and return none; otherwise log "[CP] Show banner with id <id>.\nHost asset <path>\nContents:
    /// <content>" and return the display content.
    [[nodiscard]] std::optional<std::string> BeginShow(std::string_view unit);
    /// A static show call of a full-screen web view: (identifier, host page path, display content).
    using ShowCall = void (*)(const std::string& adId, const std::string& hostPath, const std::string& displayContent);
    /// A static listener call of a web view.
    using ListenCall = void (*)(std::shared_ptr<Device::Android::IWebViewAdEventListener> listener);

    /// Show a full-screen ad of the unit named `unit`: the show's first steps, then `show`, then a new listener bound
    /// to `handler` through `listen`. The show runs on its own, as the web view does: on a disposed ad the disposed
    /// error is raised inside it (logged as an exception, or reported when exceptions are off), never passed to the
    /// caller, and nothing is shown.
    void ShowFullScreen(std::string_view unit, ShowCall show, ListenCall listen,
                        AndroidCallbackHandler::Handler handler);
    /// Mark the ad disposed.
    void MarkDisposed() { isDestroyed = true; }

private:
    AdUnit adUnit;
    std::string identifier;
    std::string localHostAssetUrl;
    std::string localContentAssetUrl;
    DisplayedAdInfo currentlyDisplayedAdInfo;
    IAdUnitHost& host;
    ::Engine::LifeToken controllerLife;
    bool isDestroyed = false;
    bool impressionTracked = false;
    ::Engine::Event<> shown;
    ::Engine::Event<> hidden;
    ::Engine::Event<> showFailed;
    ::Engine::Event<> clicked;
    ::Engine::Lifetime lifetime;  // last: a click walk that ends after the ad is gone is dropped
};

}  // namespace Halvern::CrossPromo
