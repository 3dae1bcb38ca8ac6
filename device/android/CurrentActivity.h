#pragma once

#include <memory>

#include "device/android/ICurrentActivity.h"

namespace Device::Android {

/// Holds the current activity of the running engine: the desktop one (`DesktopCurrentActivity`, made on first use)
/// or one a test set. Kept until the engine shuts down. Main thread.
class CurrentActivity {
public:
    CurrentActivity() = delete;

    /// Return the activity, making the desktop one on first use.
    [[nodiscard]] static std::shared_ptr<ICurrentActivity> Get();
    /// Use `activity` from now on (for tests); null makes the next `Get` make the desktop one again.
    static void Set(std::shared_ptr<ICurrentActivity> activity);
};

}  // namespace Device::Android
