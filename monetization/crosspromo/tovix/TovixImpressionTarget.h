#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/Connection.h"
#include "engine/Lifetime.h"
#include "framework/core/reflection/Object.h"
#include "monetization/crosspromo/HttpClient.h"
#include "monetization/crosspromo/IImpressionTarget.h"
#include "monetization/crosspromo/tovix/TovixServices.h"

namespace Halvern::CrossPromo::Tovix {

class TovixConfigNode;

/// Reports a seen house ad that has no impression address of its own by posting a "display" event to the ad
/// server's "api/event"; asked after the default impression target.
///
/// It keeps the last advertising identifier it fetched (at start when the user granted it, and again at every grant)
/// and sends it only while the grant holds, else the zero identifier; with analytics consent denied it reports
/// nothing. A failed send is logged without the request body and still counts as reported. Main thread (consent
/// changes raised elsewhere are posted there first).
class TovixImpressionTarget final : public Object, public IImpressionTarget {
    HALVERN_OBJECT(TovixImpressionTarget)

    static constexpr std::int32_t kPriority = -10;

    /// Make a target that reads the framework's running services at `Initialize`.
    TovixImpressionTarget();
    /// Make a target that reads the services `services` gives at `Initialize`.
    explicit TovixImpressionTarget(std::function<TovixServices()> services);
    TovixImpressionTarget(const TovixImpressionTarget&) = delete;
    TovixImpressionTarget& operator=(const TovixImpressionTarget&) = delete;
    ~TovixImpressionTarget() override;

    [[nodiscard]] std::int32_t Priority() const override { return kPriority; }
    /// Read "CrossPromo.Tovix", fetch the identifier when granted and follow the consent changes.
    void Initialize() override;
    /// Stop following the consent changes.
    void Deinitialize() override;
    /// Complete with false, sending nothing, for an ad with its own impression address or while analytics consent
    /// is denied; else post the event and complete with true once it is sent, whatever the server answered. A unit
    /// outside the four raises an argument-out-of-range error naming "adUnit".
    [[nodiscard]] Tasks::Task<bool> ExecuteImpression(AdUnit adUnit, const DisplayedAdInfo& adInfo) override;

private:
    void Fetch();

    std::function<TovixServices()> findServices;
    TovixServices services;
    std::shared_ptr<TovixConfigNode> configNode;
    std::string idfa;
    std::optional<std::string> idfv;  // never known on this platform
    std::string appId;
    HttpClient httpClient;
    ::Engine::Connection consentChanges;
    ::Engine::Lifetime lifetime;  // last: ends before the members above
};

}  // namespace Halvern::CrossPromo::Tovix
