#pragma once

#include <cstdint>
#include <string>

#include "framework/core/reflection/Object.h"
#include "monetization/crosspromo/HttpClient.h"
#include "monetization/crosspromo/IClickTarget.h"

namespace Halvern::CrossPromo {

/// Handles a click on an ad without an alternative address: resolves one 302 redirect of the click address itself
/// and opens the landing address, as the store app ("market://details?<query>") when it is a page of the store's web
/// host. Only absolute https, http and market addresses are opened; anything else, and any failed request, leaves
/// the click to the next target without a log line.
class RedirectAndOpenStoreClickTarget final : public Object, public IClickTarget {
    HALVERN_OBJECT(RedirectAndOpenStoreClickTarget)

    static constexpr std::int32_t kPriority = 80;

    [[nodiscard]] std::int32_t Priority() const override { return kPriority; }
    /// Read the store's web host from the "CrossPromo" node (its default without a configuration).
    void Initialize() override;
    /// Nothing to stop.
    void Deinitialize() override {}
    /// GET `clickTrackingUrl` without following redirects; open the "Location" of a 302, else the click address,
    /// each converted to the store app's form when on the store's web host; complete with whether it opened one.
    [[nodiscard]] Tasks::Task<bool> ExecuteClick(AdUnit adUnit, const DisplayedAdInfo& adInfo) override;

    /// Return `url` as the store app's address when it is an http or https address whose host is `storeWebHost`
    /// (compared whole, in any case): "market://details" followed by its query with the '?'; otherwise `url`.
    [[nodiscard]] static std::string ToStoreAppUrl(const std::string& url, const std::string& storeWebHost);

private:
    HttpClient client;
    std::string storeWebHost;
};

}  // namespace Halvern::CrossPromo
