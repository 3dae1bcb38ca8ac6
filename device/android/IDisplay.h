#pragma once

#include "device/android/DisplayMetrics.h"

namespace Device::Android {

/// The current activity's default display, reached through its window manager. Reached through `Display::Get`.
/// Main thread.
class IDisplay {
public:
    virtual ~IDisplay() = default;

    /// Return the display's metrics ("getMetrics"); throws when the query through the Android runtime fails.
    [[nodiscard]] virtual DisplayMetrics GetDisplayMetrics() = 0;
};

}  // namespace Device::Android
