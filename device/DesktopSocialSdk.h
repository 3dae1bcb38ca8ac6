#pragma once

#include <string>

#include "device/ISocialSdk.h"

namespace Device {

/// The desktop stand-in of the social SDK: ready as soon as `Init` returns; each app event is appended to the
/// analytics log beside the analytics events, as the line "app_event <name>". An event before `Init` is dropped
/// with a warning, as the SDK refuses it. Main thread.
class DesktopSocialSdk final : public ISocialSdk {
public:
    static constexpr const char* kLinePrefix = "app_event ";  ///< Starts each app event's line in the log.

    void Init() override { initialized = true; }
    [[nodiscard]] bool IsInitialized() const override { return initialized; }
    void LogAppEvent(const std::string& name) override;

private:
    bool initialized = false;
};

}  // namespace Device
