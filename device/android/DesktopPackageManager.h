#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "device/android/IPackageManager.h"

namespace Device::Android {

/// The desktop stand-in of the package manager: a desktop installs no phone apps, so the "installed" ones are a
/// setting of the device, a preference holding package names separated by commas (spaces around them ignored);
/// none unless set. Read at every question, as the phone's manager is asked anew. Any thread (the preference store
/// is locked).
class DesktopPackageManager final : public IPackageManager {
public:
    /// The preference listing the installed packages.
    static constexpr std::string_view kInstalledPackagesPreference = "device_installed_packages";

    /// Store the list of installed packages in the preference. Main thread.
    static void SetInstalledPackages(const std::vector<std::string>& packageNames);

    /// Return whether `packageName` is one of the listed packages (exactly, as package names are compared).
    [[nodiscard]] bool HasLaunchIntent(const std::string& packageName) override;
};

}  // namespace Device::Android
