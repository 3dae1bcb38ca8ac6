#pragma once

#include <string>
#include <string_view>

#include "device/IAttributionSdk.h"
#include "engine/Lifetime.h"

namespace Device {

/// The desktop stand-in of the attribution SDK. A desktop install has no ad campaign behind it, so its conversion
/// data is a setting of the device: the preference `kConversionPreference` holds the JSON text sent to the receiver
/// as `onConversionDataSuccess` `kConversionDelaySeconds` of real time after the first `startSDK` (unset:
/// `kDefaultConversion`), or "none" for no answer at all, so the receiver's time-out runs. The install's identifier
/// is the preference `kIdPreference` (unset: `kDefaultId`). Ad revenue and additional data are logged at information
/// level; keys and tokens never are, and the calls that only tie identifiers do nothing here. A store link is answered
/// in the next frame; a desktop has no store to open. Main thread.
class DesktopAttributionSdk final : public IAttributionSdk {
public:
    /// The preference holding the conversion data's JSON text, or `kNoConversion`.
    static constexpr std::string_view kConversionPreference = "device_attribution_conversion";
    /// The conversion data of an install without a campaign.
    static constexpr std::string_view kDefaultConversion = R"({"af_status":"Organic"})";
    /// The setting for an SDK that never answers with conversion data.
    static constexpr std::string_view kNoConversion = "none";
    /// The preference holding the install's identifier.
    static constexpr std::string_view kIdPreference = "device_attribution_id";
    /// The identifier of an install whose setting is unset.
    static constexpr std::string_view kDefaultId = "1700000000000-0000000000000000000";
    /// Real seconds from `startSDK` to the conversion answer.
    static constexpr double kConversionDelaySeconds = 2.0;

    /// Store the conversion setting (`kNoConversion` for no answer). Main thread.
    static void SetConversionData(const std::string& json);

    void initSDK(const std::string& devKey, const std::string& appId, const std::string& receiverObjectName) override;
    void setCustomerUserId(const std::string& /*id*/) override {}
    void startSDK() override;
    void startAdRevenue() override {}
    void logAdRevenue(const std::string& monetizationNetwork, const std::string& mediationNetwork, double revenue,
                      const std::string& currency, const AttributionTexts& parameters) override;
    void setAdditionalData(const AttributionTexts& data) override;
    [[nodiscard]] std::string getAppsFlyerId() override;
    void attributeAndOpenStore(const std::string& appId, const std::string& campaign,
                               const AttributionTexts& parameters, const std::string& receiverObjectName) override;
    void updateServerUninstallToken(const std::string& /*token*/) override {}

private:
    std::string receiver;
    bool started = false;
    Engine::Lifetime lifetime;  // last: an answer due after us is dropped
};

}  // namespace Device
