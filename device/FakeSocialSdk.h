#pragma once

#include <string>
#include <vector>

#include "device/ISocialSdk.h"

namespace Device {

/// A recording social SDK for tests: `Init` is counted and, while `readyOnInit` holds, makes it initialized; app
/// events are kept in memory (dropped while not initialized, as the SDK does). Hand it over with `SocialSdk::Set`.
/// Main thread.
class FakeSocialSdk final : public ISocialSdk {
public:
    bool readyOnInit = true;          ///< Whether `Init` finishes the start at once; else the test sets `initialized`.
    bool initialized = false;         ///< What `IsInitialized` answers.
    int initCalls = 0;                ///< `Init` calls so far.
    std::vector<std::string> events;  ///< Every app event logged while initialized, in order.

    void Init() override
    {
        ++initCalls;
        if (readyOnInit) initialized = true;
    }
    [[nodiscard]] bool IsInitialized() const override { return initialized; }
    void LogAppEvent(const std::string& name) override
    {
        if (initialized) events.push_back(name);
    }
};

}  // namespace Device
