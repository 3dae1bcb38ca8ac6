#pragma once

#include <memory>

#include "device/android/IDisplay.h"

namespace Device::Android {

/// Holds the default display of the running engine: the desktop stand-in, created on first use, or one a test set.
/// Kept until the engine shuts down (one engine run is one launch). Main thread.
class Display {
public:
    Display() = delete;

    /// Return the display, creating the desktop stand-in on first use.
    [[nodiscard]] static std::shared_ptr<IDisplay> Get();
    /// Use `display` from now on (for tests); null makes the next `Get` create the desktop stand-in again.
    static void Set(std::shared_ptr<IDisplay> display);
};

}  // namespace Device::Android
