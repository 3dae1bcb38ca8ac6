/*
 * Posts a "display" event for a shown ad and keeps the advertising identifier that such events
 * carry. `Initialize` has to run first, since it fills the services, the configuration and the app
 * id that `ExecuteImpression` reads. Consent is read afresh at each send, while the identifier
 * comes from `Fetch`, whose callback may deliver it later than the grant.
 */
#include "monetization/crosspromo/tovix/TovixImpressionTarget.h"

#include <exception>
#include <memory>
#include <utility>

#include "engine/Application.h"
#include "framework/core/ErrorText.h"
#include "framework/core/Exception.h"
#include "framework/core/Log.h"
#include "framework/core/json/JsonHttpContent.h"
#include "framework/services/privacy/IConsentService.h"
#include "monetization/crosspromo/tovix/TovixConfigNode.h"
#include "monetization/crosspromo/tovix/TovixWireRecords.h"
#include "monetization/crosspromo/tovix/internal/TovixSupport.h"

namespace Halvern::CrossPromo::Tovix {

namespace {

using Privacy::ConsentStatus;
using Privacy::ConsentType;

constexpr std::string_view kEventPath = "api/event";

// The server's name of a unit.
std::string AdUnitType(AdUnit adUnit)
{
    switch (adUnit) {
        case AdUnit::EmbeddedSquare:
            // The event's word for this unit; the queue request of `TovixWaterfallSource` asks for
            // the same unit as "video".
            return "default";
        case AdUnit::Banner:
            return "banner";
        case AdUnit::Interstitial:
            return "interstitial";
        case AdUnit::Rewarded:
            return "rewarded";
    }
    throw ArgumentOutOfRangeError("adUnit", "Unknown ad unit " + AdUnitName(adUnit) + ".");
}

// A transport failure is a warning; an answer with a failing status, say 500, is an error that
// quotes the reply body.
void LogSendOutcome(const HttpResult& result)
{
    if (result.IsSuccessStatusCode()) return;
    if (result.error != HttpErrorKind::None) {
        HALVERN_LOG.WarningFormat("[tovix] Failed to send impression event.\nException:{0}\nMessage:\n{1}",
                                  "HttpClient", result.errorMessage);
        return;
    }
    // The request carries the advertising identifier: it stays out of the log.
    HALVERN_LOG.ErrorFormat("[tovix] Impression event failed server-side.\nHttp code:{0}\nMessage:\n{1}\nPayload: {2}",
                            result.statusName, result.body, internal::kRequestNotLogged);
}

}  // namespace

TovixImpressionTarget::TovixImpressionTarget() : TovixImpressionTarget(&TovixServices::FromCore) {}

TovixImpressionTarget::TovixImpressionTarget(std::function<TovixServices()> services)
    : findServices(std::move(services)), idfa(internal::kZeroIdfa)
{
}

TovixImpressionTarget::~TovixImpressionTarget()
{
    // The handler captures `this`, so it is cut off before the members go.
    consentChanges.Disconnect();
}

void TovixImpressionTarget::Initialize()
{
    configNode = internal::ReadConfigNode();
    services = findServices ? findServices() : TovixServices{};
    appId = ::Engine::Application::identifier();
    idfv.reset();
    // With no consent service there is no grant to wait for: the identifier is fetched at once,
    // and `ExecuteImpression` skips its consent checks.
    if (!services.consent) {
        internal::WarnNoConsentService();
        Fetch();
        return;
    }
    if (services.consent->GetConsentStatus(ConsentType::AdvertisingIdentifier) == ConsentStatus::Granted) Fetch();
    // `Initialize` may run again; dropping the previous connection first keeps one grant from
    // starting two fetches.
    consentChanges.Disconnect();
    consentChanges =
        internal::ConnectConsentChanges(*services.consent, lifetime, [this](ConsentType type, ConsentStatus status) {
            if (type == ConsentType::AdvertisingIdentifier && status == ConsentStatus::Granted) Fetch();
        });
}

void TovixImpressionTarget::Deinitialize()
{
    consentChanges.Disconnect();
}

void TovixImpressionTarget::Fetch()
{
    // A failed fetch keeps the identifier fetched before.
    internal::FetchAdvertisingId(services.advertisingId, false, lifetime, [this](std::optional<std::string> fetched) {
        // Until a fetch succeeds, `idfa` holds the zero identifier set by the constructor.
        if (fetched) idfa = std::move(*fetched);
    });
}

Tasks::Task<bool> TovixImpressionTarget::ExecuteImpression(AdUnit adUnit, const DisplayedAdInfo& adInfo)
{
    if (!adInfo.impressionTrackingUrl.empty()) return Tasks::Task<bool>::FromResult(false);
    // A copy, so that a missing grant replaces only what is sent; the kept identifier is there
    // again once the grant returns.
    std::string sentIdfa = idfa;
    if (services.consent) {
        // The two consents are read differently: analytics stops the event only when Denied, so
        // Unknown still reports, while the identifier needs Granted, so Unknown sends the zero
        // one.
        if (services.consent->GetConsentStatus(ConsentType::Analytics) == ConsentStatus::Denied)
            return Tasks::Task<bool>::FromResult(false);
        if (services.consent->GetConsentStatus(ConsentType::AdvertisingIdentifier) != ConsentStatus::Granted)
            sentIdfa = std::string(internal::kZeroIdfa);
    }
    auto payload = std::make_shared<EventPayload>();
    payload->idfa = std::move(sentIdfa);
    payload->idfv = idfv;
    payload->appId = appId;
    payload->eventType = "display";
    // `AdUnitType` can throw, and it is called before the `try` so that a bad unit reaches the
    // caller instead of being logged as a failed send.
    payload->adUnitType = AdUnitType(adUnit);
    payload->promotedAppName = adInfo.promotedAppName;
    payload->promotedAppId = adInfo.promotedAppId;
    payload->promotedAppType = adInfo.promotedMediaType;
    payload->clickTrackingUrl = adInfo.clickTrackingUrl;
    payload->assetUrl = adInfo.creationId;
    const std::string serviceUrl = configNode ? configNode->serviceUrl : std::string();
    // The address and the body are built inside the `try` as well, so an exception from either is
    // logged and does not reach the caller.
    try {
        return httpClient
            .PostJson(internal::ServiceAddress(serviceUrl, kEventPath),
                      Serialization::Json::JsonHttpContent(payload).Text())
            .Then([](const HttpResult& result) {
                LogSendOutcome(result);
                return true;
            });
    } catch (const std::exception& error) {
        const auto* framework = dynamic_cast<const Exception*>(&error);
        HALVERN_LOG.ErrorFormat("[tovix] Impression event failed client-side.\nException:{0}\nMessage:\n{1}",
                                framework ? framework->TypeName() : "std::exception", error.what());
        return Tasks::Task<bool>::FromResult(true);
    }
}

}  // namespace Halvern::CrossPromo::Tovix
