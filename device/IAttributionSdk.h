#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonNode.h"

namespace Device {

/// Conversion or attribution data as the attribution SDK parses it: each key's JSON value, kept as it came.
using AttributionDictionary = std::map<std::string, Engine::JsonNode>;

/// Texts by key, as the attribution SDK takes them for revenue parameters, additional data and store links.
using AttributionTexts = std::map<std::string, std::string>;

/// The attribution SDK (AppsFlyer on a device): the install's attribution, ad revenue and the build's additional
/// data. Reached through `AttributionSdk::Get`. Main thread.
///
/// The SDK answers its receiver as the device SDK does, by messages to the receiver's scene object
/// (`Engine::SendMessageToObject`): the method is one of the callback names below and the payload its text. So
/// the answers arrive on the main thread, in a later frame, and only while an active object of that name lives.
/// Keys given to it are never logged.
class IAttributionSdk {
public:
    /// The callbacks a receiver takes, by the method name of their message; each payload is a text.
    static constexpr std::string_view kOnConversionDataSuccess = "onConversionDataSuccess";  ///< Conversion JSON.
    static constexpr std::string_view kOnConversionDataFail = "onConversionDataFail";        ///< Error text.
    static constexpr std::string_view kOnAppOpenAttribution = "onAppOpenAttribution";        ///< Attribution JSON.
    static constexpr std::string_view kOnAppOpenAttributionFailure = "onAppOpenAttributionFailure";    ///< Error text.
    static constexpr std::string_view kOnInviteLinkGenerated = "onInviteLinkGenerated";                ///< The link.
    static constexpr std::string_view kOnInviteLinkGeneratedFailure = "onInviteLinkGeneratedFailure";  ///< Error.
    static constexpr std::string_view kOnOpenStoreLinkGenerated = "onOpenStoreLinkGenerated";          ///< The link.

    virtual ~IAttributionSdk() = default;

    /// Set the SDK up with the application's developer key and id; the conversion callbacks go to the object named
    /// `receiverObjectName`.
    virtual void initSDK(const std::string& devKey, const std::string& appId,
                         const std::string& receiverObjectName) = 0;
    /// Tie the install to the application's own user identifier.
    virtual void setCustomerUserId(const std::string& id) = 0;
    /// Start the SDK: the install's conversion data (or its failure) is sent to the receiver later.
    virtual void startSDK() = 0;
    /// Start the SDK's ad-revenue module.
    virtual void startAdRevenue() = 0;
    /// Report ad revenue: the network that served, the mediation network, the amount in `currency` (ISO 4217)
    /// and further parameters.
    virtual void logAdRevenue(const std::string& monetizationNetwork, const std::string& mediationNetwork,
                              double revenue, const std::string& currency, const AttributionTexts& parameters) = 0;
    /// Attach additional data to the SDK's reports.
    virtual void setAdditionalData(const AttributionTexts& data) = 0;
    /// Return the SDK's identifier of this install.
    [[nodiscard]] virtual std::string getAppsFlyerId() = 0;
    /// Attribute a cross-promotion and open the store page of `appId`; the link made is sent to the object named
    /// `receiverObjectName` as `kOnOpenStoreLinkGenerated`.
    virtual void attributeAndOpenStore(const std::string& appId, const std::string& campaign,
                                       const AttributionTexts& parameters, const std::string& receiverObjectName) = 0;
    /// Hand the SDK the push token it uses to measure uninstalls.
    virtual void updateServerUninstallToken(const std::string& token) = 0;

    /// Return the JSON object that a callback's text holds, key by key; none when the text is not a JSON object.
    /// Never throws.
    [[nodiscard]] static std::optional<AttributionDictionary> CallbackStringToDictionary(std::string_view json);
};

}  // namespace Device
