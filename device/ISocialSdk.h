#pragma once

#include <string>

namespace Device {

/// The social SDK (Facebook on a device): its start and its app events. Reached through `SocialSdk::Get`.
/// Main thread.
class ISocialSdk {
public:
    virtual ~ISocialSdk() = default;

    /// Start the SDK with its own settings; a second call does no harm.
    virtual void Init() = 0;
    /// Return whether the SDK has finished its start.
    [[nodiscard]] virtual bool IsInitialized() const = 0;
    /// Log an app event by name, without a value or parameters; dropped while the SDK is not initialized.
    virtual void LogAppEvent(const std::string& name) = 0;
};

}  // namespace Device
