#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "device/ISocialSdk.h"

namespace Device {

/// A recording social SDK for tests. The plain `Init` is counted and, while `readyOnInit` holds, makes it
/// initialized; a start with settings is recorded and completes only when the test calls `CompleteInit`, which
/// makes the SDK initialized and calls every waiting completion handler. App events and purchases are kept in memory
/// (dropped while not initialized, as the SDK does), and so is every privacy switch. Hand it over with
/// `SocialSdk::Set`. Main thread.
class FakeSocialSdk final : public ISocialSdk {
public:
    /// One app event as logged.
    struct AppEvent {
        std::string name;                                   ///< The event's name.
        std::optional<float> valueToSum;                    ///< Its value, or none.
        Halvern::Firebase::AnalyticsParameters parameters;  ///< Its parameters (empty for none).
        friend bool operator==(const AppEvent&, const AppEvent&) = default;
    };
    /// One purchase as logged.
    struct Purchase {
        double amount = 0;                                  ///< The amount, in `currency`.
        std::string currency;                               ///< ISO 4217 code.
        Halvern::Firebase::AnalyticsParameters parameters;  ///< Its parameters (empty for none).
        friend bool operator==(const Purchase&, const Purchase&) = default;
    };

    bool readyOnInit =
        true;  ///< Whether the plain `Init` finishes the start at once; else the test sets `initialized`.
    bool initialized = false;                      ///< What `IsInitialized` answers.
    int initCalls = 0;                             ///< `Init` calls so far, of either form.
    std::vector<SocialInitSettings> initSettings;  ///< Every start with settings, in order.
    std::vector<std::string> events;               ///< The name of every app event logged while initialized, in order.
    std::vector<AppEvent> appEvents;               ///< Every app event logged while initialized, in order.
    std::vector<Purchase> purchases;               ///< Every purchase logged while initialized, in order.
    std::vector<std::vector<std::string>> dataProcessingOptions;  ///< Every data-processing option list set.
    std::vector<bool> advertiserTrackingEnabled;                  ///< Every advertiser-tracking switch set.

    using ISocialSdk::LogAppEvent;
    using ISocialSdk::LogPurchase;

    /// Complete the starts made with settings: the SDK is initialized, then each waiting handler is called once.
    void CompleteInit()
    {
        initialized = true;
        for (std::function<void()>& done : std::exchange(waiting, {})) {
            if (done) done();
        }
    }

    void Init() override
    {
        ++initCalls;
        if (readyOnInit) initialized = true;
    }
    void Init(SocialInitSettings settings) override
    {
        ++initCalls;
        waiting.push_back(settings.onInitComplete);
        initSettings.push_back(std::move(settings));
    }
    [[nodiscard]] bool IsInitialized() const override { return initialized; }
    void SetDataProcessingOptions(const std::vector<std::string>& options) override
    {
        dataProcessingOptions.push_back(options);
    }
    void SetAdvertiserTrackingEnabled(bool enabled) override { advertiserTrackingEnabled.push_back(enabled); }
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const Halvern::Firebase::AnalyticsParameters& parameters) override
    {
        if (!initialized) return;
        events.push_back(name);
        appEvents.push_back({name, valueToSum, parameters});
    }
    void LogPurchase(double amount, const std::string& currency,
                     const Halvern::Firebase::AnalyticsParameters& parameters) override
    {
        if (initialized) purchases.push_back({amount, currency, parameters});
    }

private:
    std::vector<std::function<void()>> waiting;  // completion handlers of starts not yet completed
};

}  // namespace Device
