#pragma once

#include <cstdint>

#include "framework/core/reflection/Object.h"
#include "monetization/crosspromo/HttpClient.h"
#include "monetization/crosspromo/IImpressionTarget.h"

namespace Halvern::CrossPromo {

/// Reports an impression by calling the ad's own impression-tracking address: up to three attempts, one right after
/// the other, then it leaves the impression to the next target. Ads without such an address are left to the next
/// target at once.
class DefaultImpressionTarget final : public Object, public IImpressionTarget {
    HALVERN_OBJECT(DefaultImpressionTarget)

    static constexpr std::int32_t kPriority = 0;
    static constexpr int kAttempts = 3;  ///< Requests per impression before giving up.

    [[nodiscard]] std::int32_t Priority() const override { return kPriority; }
    /// Nothing to start: the client exists with the object.
    void Initialize() override {}
    /// Nothing to stop.
    void Deinitialize() override {}
    /// GET `impressionTrackingUrl`; complete with true at the first 200-299 answer. Each failed attempt logs "[cp]
    /// Can't execute impression request on attempt <n> of 3."; after the third the task completes with false.
    [[nodiscard]] Tasks::Task<bool> ExecuteImpression(AdUnit adUnit, const DisplayedAdInfo& adInfo) override;

private:
    HttpClient client;
};

}  // namespace Halvern::CrossPromo
