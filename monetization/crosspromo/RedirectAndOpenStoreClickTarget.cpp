/*
 * Turns a click into an opened page in two stages: one request that finds the landing address,
 * then a rewrite of store web pages into the store app's form. `Initialize` must run first, since
 * it sets the host that the rewrite compares with. The request's continuation decides the result
 * that the caller's task carries.
 */
#include "monetization/crosspromo/RedirectAndOpenStoreClickTarget.h"

#include <optional>
#include <utility>

#include "engine/Application.h"
#include "framework/core/Core.h"
#include "framework/core/config/Config.h"
#include "framework/core/tasks/TaskCompletionSource.h"
#include "monetization/crosspromo/configuration/CrossPromoConfigNode.h"
#include "monetization/crosspromo/internal/UrlParts.h"

namespace Halvern::CrossPromo {

namespace {

constexpr int kFound = 302;

}  // namespace

void RedirectAndOpenStoreClickTarget::Initialize()
{
    // The default goes in first, so it stays when there is no configuration or no node.
    storeWebHost = std::string(CrossPromoConfigNode::kDefaultStoreWebHost);
    if (const std::shared_ptr<Config::Config> config = Core::Config()) {
        if (auto node = config->GetDeserializedPropertyTree<CrossPromoConfigNode>(CrossPromoConfigNode::kKey)) {
            storeWebHost = node->storeWebHost;
        }
    }
}

std::string RedirectAndOpenStoreClickTarget::ToStoreAppUrl(const std::string& url, const std::string& storeWebHost)
{
    const std::optional<internal::UrlParts> parts = internal::ParseUrl(url);
    // An empty store host turns the rewrite off, and an address that does not parse is left for
    // the caller to judge.
    if (!parts || storeWebHost.empty()) return url;
    const std::string scheme = internal::AsciiLower(parts->scheme);
    // Only a web page of the store: an intent or any other scheme naming the same host is no store page.
    if (scheme != "https" && scheme != "http") return url;
    if (!internal::EqualsIgnoringCase(parts->host, storeWebHost)) return url;
    std::string store = "market://details";
    if (parts->hasQuery) store += "?" + std::string(parts->query);
    return store;
}

Tasks::Task<bool> RedirectAndOpenStoreClickTarget::ExecuteClick(AdUnit, const DisplayedAdInfo& adInfo)
{
    if (!adInfo.alternativeClickUrl.empty() || adInfo.clickTrackingUrl.empty()) {
        return Tasks::Task<bool>::FromResult(false);
    }
    Tasks::TaskCompletionSource<bool> done;
    // Redirects are not followed, so the 302 and its "Location" can be read here. The continuation
    // holds its own copies of the address and host and reads nothing from this object; every
    // return in it must complete `done`, or the click walk would wait forever.
    client.Get(adInfo.clickTrackingUrl, false)
        .ContinueWith([done, clickUrl = adInfo.clickTrackingUrl,
                       storeHost = storeWebHost](const Tasks::Task<HttpResult>& answer) mutable {
            // The order matters: the result is read only once the task is known not to have
            // faulted.
            if (answer.IsFaulted() || answer.Result().error != HttpErrorKind::None) {
                done.TrySetResult(false);
                return;
            }
            const HttpResult& result = answer.Result();
            std::string target = clickUrl;
            // With any other status, 200 or 301 alike, the click address itself stays the target.
            if (result.status == kFound) {
                std::optional<std::string> location = result.headers.Get("Location");
                if (!location) {
                    done.TrySetResult(false);
                    return;
                }
                target = std::move(*location);
            }
            target = ToStoreAppUrl(target, storeHost);
            // The landing address is the server's choice: a relative one, or an intent, file, content or script
            // address, is not opened, and the next target decides.
            if (!internal::IsOpenableUrl(target)) {
                done.TrySetResult(false);
                return;
            }
            ::Engine::Application::OpenURL(target);
            done.TrySetResult(true);
        });
    return done.GetTask();
}

}  // namespace Halvern::CrossPromo
