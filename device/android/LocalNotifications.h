#pragma once

#include <memory>

#include "device/android/ILocalNotifications.h"

namespace Device::Android {

/// Holds the local-notification service of the running engine: the desktop stand-in, created on first use, or one
/// a test set. Kept until the engine shuts down (one engine run is one launch). Main thread.
class LocalNotifications {
public:
    LocalNotifications() = delete;

    /// Return the service, creating the desktop stand-in on first use.
    [[nodiscard]] static std::shared_ptr<ILocalNotifications> Get();
    /// Use `service` from now on (for tests); null makes the next `Get` create the desktop stand-in again.
    static void Set(std::shared_ptr<ILocalNotifications> service);
};

}  // namespace Device::Android
