/*
 * Carries a web-view ad from its show through its impression and click. ShowFullScreen gets the
 * display content from BeginShow and hands it to the web view's static calls; the outcome returns
 * later through OnAdExecuted, which raises the matching event. Calls to the host depend on the
 * controller's life token, while the end of a click walk depends on the ad's own lifetime.
 */
#include "monetization/crosspromo/WebViewAd.h"

#include <exception>
#include <map>
#include <utility>

#include "engine/Debug.h"
#include "framework/core/ErrorText.h"
#include "framework/core/Exception.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Log.h"
#include "framework/core/json/Json.h"

namespace Halvern::CrossPromo {

namespace {

constexpr const char* kClickError = "[CP] Exception during click.\n{0}";

}  // namespace

WebViewAd::WebViewAd(AdUnit adUnit, std::string identifier, std::string localHostAssetUrl,
                     std::string localContentAssetUrl, DisplayedAdInfo info, IAdUnitHost& host,
                     ::Engine::LifeToken controllerLife)
    : adUnit(adUnit),
      identifier(std::move(identifier)),
      localHostAssetUrl(std::move(localHostAssetUrl)),
      localContentAssetUrl(std::move(localContentAssetUrl)),
      currentlyDisplayedAdInfo(std::move(info)),
      host(host),
      controllerLife(std::move(controllerLife))
{
}

std::string WebViewAd::DisplayContent() const
{
    // Going through the serializer leaves the escaping of quotes or backslashes in the path to it.
    const std::map<std::string, std::string> content{{std::string(kAssetPathKey), localContentAssetUrl}};
    return Serialization::Json::Json::SerializeToString(content);
}

std::optional<std::string> WebViewAd::BeginShow(std::string_view unit)
{
    if (isDestroyed) {
        Exceptions::Throw(InvalidOperationError(kDisposedMessage));
        // Reached only when Throw reports the error and returns; the empty result then tells the
        // caller to stop.
        return std::nullopt;
    }
    std::string content = DisplayContent();
    HALVERN_LOG.Info("[CP] Show " + std::string(unit) + " with id " + identifier + ".\nHost asset " +
                     localHostAssetUrl + "\nContents:" + content);
    return content;
}

void WebViewAd::ShowFullScreen(std::string_view unit, ShowCall show, ListenCall listen,
                               AndroidCallbackHandler::Handler handler)
{
    std::optional<std::string> content;
    try {
        content = BeginShow(unit);
    } catch (const std::exception& error) {
        ::Engine::Debug::LogException(error);
    }
    // Empty both after a caught exception and after a reported one, so neither the show nor the
    // listener call happens.
    if (!content) return;
    show(identifier, localHostAssetUrl, *content);
    // After the show: the web view holds the events it raises before a listener is there.
    listen(std::make_shared<AndroidCallbackHandler>(std::move(handler)));
}

void WebViewAd::OnAdExecuted(bool success)
{
    if (success) {
        // The impression comes first, so Shown handlers run after the host has been told of it.
        Impress();
        shown.Raise();
    } else {
        showFailed.Raise();
    }
}

void WebViewAd::Impress()
{
    // With the controller gone the flag stays unset, since no impression was reported.
    if (impressionTracked || !controllerLife.IsAlive()) return;
    // Set before the host call, so an Impress that re-enters from it returns at once.
    impressionTracked = true;
    host.ExecuteImpression(adUnit, currentlyDisplayedAdInfo);
}

void WebViewAd::Click()
{
    if (!controllerLife.IsAlive()) return;
    try {
        // The walk can outlast this ad; the guard drops the continuation then, which keeps the
        // captured pointer from being used after destruction.
        host.ExecuteClickAsync(adUnit, currentlyDisplayedAdInfo)
            .ContinueWith(lifetime.Guard([this](const Tasks::Task<void>& walk) {
                if (std::exception_ptr error = walk.Exception()) {
                    HALVERN_LOG.ErrorFormat(kClickError, FullErrorText(error));
                    return;
                }
                clicked.Raise();
            }));
    } catch (...) {
        // Catches what is thrown while the walk is being started; errors inside the walk arrive
        // through its task above.
        HALVERN_LOG.ErrorFormat(kClickError, FullErrorText(std::current_exception()));
    }
}

}  // namespace Halvern::CrossPromo
