#pragma once

#include <memory>

#include "device/android/ICountryUtility.h"

namespace Device::Android {

/// Holds the native country utility of the running engine: the desktop one (`DesktopCountryUtility`, made on first
/// use) or one a test set. Kept until the engine shuts down. Main thread.
class CountryUtility {
public:
    CountryUtility() = delete;

    /// Return the utility, making the desktop one on first use.
    [[nodiscard]] static std::shared_ptr<ICountryUtility> Get();
    /// Use `utility` from now on (for tests); null makes the next `Get` make the desktop one again.
    static void Set(std::shared_ptr<ICountryUtility> utility);
};

}  // namespace Device::Android
