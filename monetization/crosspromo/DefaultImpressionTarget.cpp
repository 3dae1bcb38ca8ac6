/*
 * Reports an impression as a chain of GET requests, each retry started from the continuation of
 * the request before it, with one shared completion source that ends the caller's task.
 */
#include "monetization/crosspromo/DefaultImpressionTarget.h"

#include <string>
#include <utility>

#include "framework/core/ErrorText.h"
#include "framework/core/Log.h"
#include "framework/core/tasks/TaskCompletionSource.h"

namespace Halvern::CrossPromo {

namespace {

// One attempt; the next follows at once from the answer of this one.
void Attempt(HttpClient client, std::string url, int attempt, Tasks::TaskCompletionSource<bool> done)
{
    // Client and address travel by value, so the chain does not need the target or the ad info to
    // stay alive. `Get(url)` is evaluated before the lambda's capture moves `url` away.
    client.Get(url).ContinueWith(
        [client, url = std::move(url), attempt, done](const Tasks::Task<HttpResult>& answer) mutable {
            if (answer.IsFaulted()) {
                HALVERN_LOG.WarningFormat("[cp] Unexpected exception when sending impression.\n{0}",
                                          FullErrorText(answer.Exception()));
            } else if (answer.Result().IsSuccessStatusCode()) {
                done.TrySetResult(true);
                return;
            }
            HALVERN_LOG.WarningFormat("[cp] Can't execute impression request on attempt {0} of {1}.", attempt,
                                      DefaultImpressionTarget::kAttempts);
            // With answers 500, 500, 200 the third attempt has already returned above with true.
            // With a third 500, 3 >= 3 ends the chain with false, which passes the impression to
            // the next target.
            if (attempt >= DefaultImpressionTarget::kAttempts) {
                done.TrySetResult(false);
            } else {
                Attempt(std::move(client), std::move(url), attempt + 1, std::move(done));
            }
        });
}

}  // namespace

Tasks::Task<bool> DefaultImpressionTarget::ExecuteImpression(AdUnit, const DisplayedAdInfo& adInfo)
{
    if (adInfo.impressionTrackingUrl.empty()) return Tasks::Task<bool>::FromResult(false);
    Tasks::TaskCompletionSource<bool> done;
    Attempt(client, adInfo.impressionTrackingUrl, 1, done);
    return done.GetTask();
}

}  // namespace Halvern::CrossPromo
