#pragma once

#include <optional>
#include <string>
#include <vector>

#include "device/ISocialSdk.h"
#include "engine/Lifetime.h"

namespace Device {

/// The desktop stand-in of the social SDK. The plain `Init` (the build's own settings) is ready as soon as it
/// returns; a start with settings completes on the next frame, as the device SDK answers later, and then calls its
/// completion handler. App events and purchases are appended to the analytics log beside the analytics events, as
/// the lines "app_event <name>[ <value>][ <parameters as JSON>]" and "purchase <amount> <currency>[ <parameters as
/// JSON>]"; one before the start is dropped with a warning, as the SDK refuses it. The privacy switches are kept and
/// logged. The application id is never logged. Main thread.
class DesktopSocialSdk final : public ISocialSdk {
public:
    static constexpr const char* kLinePrefix = "app_event ";         ///< Starts each app event's line in the log.
    static constexpr const char* kPurchaseLinePrefix = "purchase ";  ///< Starts each purchase's line in the log.

    using ISocialSdk::LogAppEvent;
    using ISocialSdk::LogPurchase;

    void Init() override;
    void Init(SocialInitSettings settings) override;
    [[nodiscard]] bool IsInitialized() const override { return initialized; }
    void SetDataProcessingOptions(const std::vector<std::string>& options) override;
    void SetAdvertiserTrackingEnabled(bool enabled) override;
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const Halvern::Firebase::AnalyticsParameters& parameters) override;
    void LogPurchase(double amount, const std::string& currency,
                     const Halvern::Firebase::AnalyticsParameters& parameters) override;

    /// Return the last data-processing options set, or none before any.
    [[nodiscard]] const std::optional<std::vector<std::string>>& DataProcessingOptions() const
    {
        return dataProcessingOptions;
    }
    /// Return the last advertiser-tracking switch set, or none before any.
    [[nodiscard]] std::optional<bool> AdvertiserTrackingEnabled() const { return advertiserTrackingEnabled; }

private:
    [[nodiscard]] bool Accepts(const std::string& kind, const std::string& what) const;

    bool initialized = false;
    std::optional<std::vector<std::string>> dataProcessingOptions;
    std::optional<bool> advertiserTrackingEnabled;
    Engine::Lifetime lifetime;  // last: a start that completes after us is dropped
};

}  // namespace Device
