#pragma once

#include <cstdint>

#include "framework/core/reflection/Object.h"
#include "monetization/crosspromo/HttpClient.h"
#include "monetization/crosspromo/IClickTarget.h"

namespace Halvern::CrossPromo {

/// The last resort for a click: opens the alternative address when the ad has one (and still calls the click
/// address, so that the click is counted), else the click address itself. Only absolute https, http and market
/// addresses are opened; any other answers false with a warning naming only its scheme.
class DefaultClickTarget final : public Object, public IClickTarget {
    HALVERN_OBJECT(DefaultClickTarget)

    static constexpr std::int32_t kPriority = -1000;

    [[nodiscard]] std::int32_t Priority() const override { return kPriority; }
    /// Nothing to start: the client exists with the object.
    void Initialize() override {}
    /// Nothing to stop.
    void Deinitialize() override {}
    /// Without `alternativeClickUrl`: open `clickTrackingUrl` (no request) and complete with true; false without
    /// one. With it: start a GET of `clickTrackingUrl` (following redirects), open `alternativeClickUrl` at once,
    /// and complete with true once the GET has answered. A click address that cannot be requested fails the task
    /// before anything is opened, and a GET without an answer fails it afterwards (`HttpRequestError`).
    [[nodiscard]] Tasks::Task<bool> ExecuteClick(AdUnit adUnit, const DisplayedAdInfo& adInfo) override;

private:
    HttpClient client;
};

}  // namespace Halvern::CrossPromo
