#pragma once

#include <string>

namespace Device::Android {

/// The current activity's package manager, as far as the framework asks it: whether an app is installed.
class IPackageManager {
public:
    virtual ~IPackageManager() = default;

    /// Return whether the package has a launch intent ("getLaunchIntentForPackage" answers one): the app is
    /// installed. May throw when the query fails. Any thread.
    [[nodiscard]] virtual bool HasLaunchIntent(const std::string& packageName) = 0;
};

}  // namespace Device::Android
