#pragma once

#include <memory>

#include "device/android/IPackageManager.h"

namespace Device::Android {

/// The package manager of the current activity: the desktop one (`DesktopPackageManager`, made on first use) unless
/// a test installed another.
class PackageManager {
public:
    PackageManager() = delete;

    /// Return the installed package manager, making the desktop one when none is installed. Any thread.
    [[nodiscard]] static std::shared_ptr<IPackageManager> Get();
    /// Install the package manager (null: the desktop one again). An installation made while the engine runs is
    /// undone when the engine shuts down. Any thread.
    static void Set(std::shared_ptr<IPackageManager> packageManager);
};

}  // namespace Device::Android
