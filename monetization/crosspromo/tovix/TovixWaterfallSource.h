#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Connection.h"
#include "engine/Lifetime.h"
#include "framework/core/reflection/Object.h"
#include "framework/services/privacy/ConsentStatus.h"
#include "monetization/crosspromo/HttpClient.h"
#include "monetization/crosspromo/IWaterfallsSource.h"
#include "monetization/crosspromo/tovix/TovixServices.h"

namespace Halvern::CrossPromo::Tovix {

class TovixConfigNode;

/// The waterfall source of the publisher's ad server: once per start it asks "api/queue" for this application's
/// ads and hands each unit's list to that unit's controller.
///
/// The advertising identifier goes to the server only when the user granted it (else the zero identifier): with the
/// status still unknown, nothing is sent until the advertising-identifier status changes. The query is posted up to
/// three times, 3 seconds of real time apart; a 400 is never retried and a 204 means nothing to show. Request bodies
/// are never logged. A reply that arrives after `Deinitialize` is dropped. Main thread: every answer, retry and
/// consent change is handled there (a change raised elsewhere is posted there first).
class TovixWaterfallSource final : public Object, public IWaterfallsSource {
    HALVERN_OBJECT(TovixWaterfallSource)

    static constexpr int kMaxAttempts = 3;        ///< Queries per start.
    static constexpr int kRetryDelaySeconds = 3;  ///< Real time between two attempts.

    /// Make a source that reads the framework's running services at `Initialize`.
    TovixWaterfallSource();
    /// Make a source that reads the services `services` gives at `Initialize`.
    explicit TovixWaterfallSource(std::function<TovixServices()> services);
    TovixWaterfallSource(const TovixWaterfallSource&) = delete;
    TovixWaterfallSource& operator=(const TovixWaterfallSource&) = delete;
    ~TovixWaterfallSource() override;

    /// Keep the lookup, read "CrossPromo.Tovix" and start: wait for consent, fetch the identifier, query.
    void Initialize(AdControllerLookup getAdController) override;
    /// Forget the lookup and the settings and stop listening; a query in flight is not cancelled, its reply is
    /// dropped.
    void Deinitialize() override;
    /// Complete at once with an empty signature; nothing is sent.
    [[nodiscard]] Tasks::Task<std::shared_ptr<const IAdSignature>> GetSkAdNetworkSignatureAsync(
        const std::string& promotedAppId, AdUnit adUnit, std::uint16_t fidelityType) override;

    AdControllerLookup GetAdController;  ///< The controllers' lookup, while started.

private:
    void ActOnConsent(Privacy::ConsentStatus status);
    void FetchIdentifierThenQuery();
    void QueryServiceForAds();
    void Attempt(int attempt, const std::string& url, const std::string& body);
    void ProcessQueueResponse(const std::string& text);
    /// Whether the start that began as `run` is still the current one.
    [[nodiscard]] bool IsCurrent(std::uint64_t run) const { return run == runs && configNode != nullptr; }

    std::function<TovixServices()> findServices;
    TovixServices services;
    std::shared_ptr<TovixConfigNode> configNode;
    std::string idfa;
    std::optional<std::string> idfv;  // never known on this platform
    std::string appId;
    HttpClient client;
    ::Engine::Connection consentWait;
    std::uint64_t runs = 0;       // starts so far; an answer of an earlier one is dropped
    ::Engine::Lifetime lifetime;  // last: ends before the members above
};

}  // namespace Halvern::CrossPromo::Tovix
