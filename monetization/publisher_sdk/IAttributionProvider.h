#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/Event.h"
#include "engine/json/JsonNode.h"

namespace Lx {

/// Conversion data as the attribution SDK parsed it: field names to their JSON values.
using ConversionDataMap = std::map<std::string, Engine::JsonNode>;

/// The attribution SDK as the facade sees it: started once with the application's keys, it tells when the
/// install's conversion data is known, or that it will not come, at most 10 seconds of real time after the start.
///
/// The facade creates it on its child object "AppsFlyerProvider" (`LxSDK::AttributionProviderType`) once the
/// analytics consent is known, subscribes to `ReceivedConversionData`, sets the consent flag and calls `Initialize`.
/// Main thread.
class IAttributionProvider {
public:
    virtual ~IAttributionProvider() = default;

    /// Raised each time a conversion answer was handled: data, a failure or the time-out.
    Engine::Event<> ReceivedConversionData;

    /// Start attribution with the application's identifier and the developer key; called once.
    virtual void Initialize(const std::string& appId, const std::string& devKey) = 0;
    /// Return whether any conversion answer (data, failure or time-out) has been handled; never reset.
    [[nodiscard]] virtual bool HasConversionData() const = 0;
    /// Return the last conversion data; none until data arrived (a failure or time-out brings none).
    [[nodiscard]] virtual const std::optional<ConversionDataMap>& ConversionData() const = 0;
    /// Store the consent flag (the provider itself does not read it).
    virtual void SetConsent(bool hasConsent) = 0;
    /// Store the consent flag, as a change.
    virtual void ChangeConsent(bool changeConsent) = 0;
    /// Return the stored consent flag.
    [[nodiscard]] virtual bool HasGdprConsent() const = 0;
    /// Attribute a store visit for `appId` and `campaign` with `parameters`, and open the store.
    virtual void AttributeAndOpenStore(const std::string& appId, const std::string& campaign,
                                       const std::map<std::string, std::string>& parameters) = 0;
    /// Hand the uninstall-measurement token to the SDK.
    virtual void SetUninstallToken(const std::string& token) = 0;
};

}  // namespace Lx
