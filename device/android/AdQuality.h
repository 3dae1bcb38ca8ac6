#pragma once

#include <memory>

#include "device/android/IAdQuality.h"

namespace Device::Android {

/// Holds the ad-quality module of the running engine: the desktop one (`DesktopAdQuality`, made on first use) or one
/// a test set. Kept until the engine shuts down. Main thread.
class AdQuality {
public:
    AdQuality() = delete;

    /// Return the module, making the desktop one on first use.
    [[nodiscard]] static std::shared_ptr<IAdQuality> Get();
    /// Use `module` from now on (for tests); null makes the next `Get` make the desktop one again.
    static void Set(std::shared_ptr<IAdQuality> module);
};

}  // namespace Device::Android
