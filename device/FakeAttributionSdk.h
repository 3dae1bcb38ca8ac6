#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "device/IAttributionSdk.h"
#include "engine/MessageDelivery.h"

namespace Device {

/// A recording attribution SDK for tests, without timers: every call is kept in memory, and the test sends the
/// callbacks itself (`Send`), which reach the receiver as the SDK's messages do, in the next frame; it can be made to
/// fail a call. Hand it over
/// with `AttributionSdk::Set`. Main thread.
class FakeAttributionSdk final : public IAttributionSdk {
public:
    /// One ad-revenue report.
    struct AdRevenue {
        std::string monetizationNetwork;  ///< The network that served.
        std::string mediationNetwork;     ///< The mediation network.
        double revenue = 0;               ///< The amount, in `currency`.
        std::string currency;             ///< ISO 4217 code.
        AttributionTexts parameters;      ///< Further parameters.
        friend bool operator==(const AdRevenue&, const AdRevenue&) = default;
    };
    /// One `attributeAndOpenStore` call.
    struct StoreOpening {
        std::string appId;            ///< The promoted application.
        std::string campaign;         ///< The campaign named.
        AttributionTexts parameters;  ///< Further parameters.
        std::string receiver;         ///< The object that takes the link.
        friend bool operator==(const StoreOpening&, const StoreOpening&) = default;
    };

    std::vector<std::string> calls;                   ///< The name of every call, in order ("initSDK", "startSDK" ...).
    std::string devKey;                               ///< From the last `initSDK`.
    std::string appId;                                ///< From the last `initSDK`.
    std::string receiver;                             ///< The receiver object named at the last `initSDK`.
    std::vector<std::string> customerUserIds;         ///< Every `setCustomerUserId`.
    std::vector<AdRevenue> adRevenues;                ///< Every `logAdRevenue`.
    std::vector<AttributionTexts> additionalData;     ///< Every `setAdditionalData`.
    std::vector<StoreOpening> storeOpenings;          ///< Every `attributeAndOpenStore`.
    std::vector<std::string> uninstallTokens;         ///< Every `updateServerUninstallToken`.
    std::string appsFlyerId = "fake-attribution-id";  ///< What `getAppsFlyerId` answers.
    std::optional<std::string> additionalDataError;   ///< When set, `setAdditionalData` throws with this message.

    /// Send the callback `method` (one of the `kOn...` names) with `payload` to the receiver of `initSDK`; it
    /// arrives in the next frame.
    void Send(std::string_view method, const std::string& payload) const
    {
        Engine::SendMessageToObject(receiver, std::string(method), payload);
    }

    void initSDK(const std::string& key, const std::string& id, const std::string& receiverObjectName) override
    {
        calls.emplace_back("initSDK");
        devKey = key;
        appId = id;
        receiver = receiverObjectName;
    }
    void setCustomerUserId(const std::string& id) override
    {
        calls.emplace_back("setCustomerUserId");
        customerUserIds.push_back(id);
    }
    void startSDK() override { calls.emplace_back("startSDK"); }
    void startAdRevenue() override { calls.emplace_back("startAdRevenue"); }
    void logAdRevenue(const std::string& monetizationNetwork, const std::string& mediationNetwork, double revenue,
                      const std::string& currency, const AttributionTexts& parameters) override
    {
        calls.emplace_back("logAdRevenue");
        adRevenues.push_back({monetizationNetwork, mediationNetwork, revenue, currency, parameters});
    }
    void setAdditionalData(const AttributionTexts& data) override
    {
        calls.emplace_back("setAdditionalData");
        if (additionalDataError) throw std::runtime_error(*additionalDataError);
        additionalData.push_back(data);
    }
    [[nodiscard]] std::string getAppsFlyerId() override
    {
        calls.emplace_back("getAppsFlyerId");
        return appsFlyerId;
    }
    void attributeAndOpenStore(const std::string& promotedAppId, const std::string& campaign,
                               const AttributionTexts& parameters, const std::string& receiverObjectName) override
    {
        calls.emplace_back("attributeAndOpenStore");
        storeOpenings.push_back({promotedAppId, campaign, parameters, receiverObjectName});
    }
    void updateServerUninstallToken(const std::string& token) override
    {
        calls.emplace_back("updateServerUninstallToken");
        uninstallTokens.push_back(token);
    }
};

}  // namespace Device
