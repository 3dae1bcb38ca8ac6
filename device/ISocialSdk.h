#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/firebase/AnalyticsParameterValue.h"

namespace Device {

/// How `ISocialSdk::Init` starts the SDK: the arguments of the SDK's start call, with the SDK's own defaults.
struct SocialInitSettings {
    std::string appId;                        ///< The application id; a key of the build, never logged.
    std::optional<std::string> clientToken;   ///< None: no client token.
    bool cookie = true;                       ///< Keep the session in a cookie.
    bool logging = true;                      ///< Let the SDK log.
    bool status = true;                       ///< Check the login status at the start.
    bool xfbml = false;                       ///< Parse social plug-in markup.
    bool frictionlessRequests = true;         ///< Send requests without asking each time.
    std::optional<std::string> authResponse;  ///< None: no stored login answer.
    std::string locale = "en_US";             ///< The locale of the SDK's own texts.
    std::function<void(bool isGameShown)>
        hideHandler;  ///< Told when the SDK covers or uncovers the game; may be empty.
    std::function<void()>
        onInitComplete;  ///< Called once, on the main thread, when this start completed; may be empty.
};

/// The social SDK (Facebook on a device): its start, its privacy switches, its app events and purchases. Reached
/// through `SocialSdk::Get`. Main thread.
class ISocialSdk {
public:
    virtual ~ISocialSdk() = default;

    /// Start the SDK with the settings built into the application; a second call does no harm.
    virtual void Init() = 0;
    /// Start the SDK with `settings`; `settings.onInitComplete` is called when the start completed, never inside
    /// this call. A call while started or starting does no harm and is answered the same way.
    virtual void Init(SocialInitSettings settings) = 0;
    /// Return whether the SDK has finished its start.
    [[nodiscard]] virtual bool IsInitialized() const = 0;
    /// Set the data-processing options (limited data use); an empty list lifts them.
    virtual void SetDataProcessingOptions(const std::vector<std::string>& options) = 0;
    /// Tell the SDK whether the user lets advertisers track them.
    virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
    /// Log an app event with an optional value to sum and parameters; dropped while the SDK is not initialized.
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const Halvern::Firebase::AnalyticsParameters& parameters) = 0;
    /// Log a purchase of `amount` in `currency` (an ISO 4217 code) with parameters; dropped while the SDK is not
    /// initialized.
    virtual void LogPurchase(double amount, const std::string& currency,
                             const Halvern::Firebase::AnalyticsParameters& parameters) = 0;

    /// Log an app event by name, without a value or parameters.
    void LogAppEvent(const std::string& name) { LogAppEvent(name, std::nullopt, {}); }
    /// Log a purchase without parameters.
    void LogPurchase(double amount, const std::string& currency) { LogPurchase(amount, currency, {}); }
};

}  // namespace Device
