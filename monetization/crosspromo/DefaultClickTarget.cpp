/*
 * Opens a click's address through the platform and, when the ad has an alternative address, also
 * requests the click address so that the click is counted. The address checks come before the
 * request, so a refused address means that nothing is sent or opened. The returned task is already
 * complete on every path but the last, where the answer to the GET completes it.
 */
#include "monetization/crosspromo/DefaultClickTarget.h"

#include <exception>
#include <string>

#include "engine/Application.h"
#include "engine/net/Http.h"
#include "framework/core/Log.h"
#include "framework/core/tasks/TaskCompletionSource.h"
#include "monetization/crosspromo/internal/UrlParts.h"

namespace Halvern::CrossPromo {

namespace {

// Open a server's address when it may be opened; otherwise say so, naming the scheme only.
bool OpenIfAllowed(const std::string& url)
{
    if (!internal::IsOpenableUrl(url)) {
        HALVERN_LOG.WarningFormat("[cp] Click address not opened: the scheme '{0}' is not allowed.",
                                  internal::SchemeForLog(url));
        return false;
    }
    ::Engine::Application::OpenURL(url);
    return true;
}

}  // namespace

Tasks::Task<bool> DefaultClickTarget::ExecuteClick(AdUnit, const DisplayedAdInfo& adInfo)
{
    if (adInfo.alternativeClickUrl.empty()) {
        if (adInfo.clickTrackingUrl.empty()) return Tasks::Task<bool>::FromResult(false);
        return Tasks::Task<bool>::FromResult(OpenIfAllowed(adInfo.clickTrackingUrl));
    }

    // Narrower than the check for opening: a market address standing alone can be opened, but
    // beside an alternative address it would have to be requested, so it fails here.
    if (!::Engine::Http::IsAllowedUrl(adInfo.clickTrackingUrl)) {
        return Tasks::Task<bool>::FromException(std::make_exception_ptr(
            HttpRequestError("The click address is not an absolute http or https address; nothing was opened.")));
    }
    // Checked before the GET starts, so a click that opens nothing is not counted either; the call
    // below just logs the scheme and yields false.
    if (!internal::IsOpenableUrl(adInfo.alternativeClickUrl)) {
        return Tasks::Task<bool>::FromResult(OpenIfAllowed(adInfo.alternativeClickUrl));
    }
    Tasks::Task<HttpResult> counted = client.Get(adInfo.clickTrackingUrl, true);
    ::Engine::Application::OpenURL(adInfo.alternativeClickUrl);  // at once: the page never waits for the count
    Tasks::TaskCompletionSource<bool> done;
    counted.ContinueWith([done](const Tasks::Task<HttpResult>& answer) mutable {
        if (answer.IsFaulted()) {
            done.TrySetException(answer.Exception());
        } else if (answer.Result().error != HttpErrorKind::None) {
            // The error kind alone decides; the status code is not read here.
            done.TrySetException(std::make_exception_ptr(HttpRequestError(answer.Result().errorMessage)));
        } else {
            done.TrySetResult(true);
        }
    });
    return done.GetTask();
}

}  // namespace Halvern::CrossPromo
