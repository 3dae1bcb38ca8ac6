#pragma once

#include <memory>

#include "device/IHaptics.h"

namespace Device {

/// Holds the haptics package of the running engine: the desktop stand-in, created on first use, or one a test set.
/// Kept until the engine shuts down (one engine run is one launch). Main thread.
class Haptics {
public:
    Haptics() = delete;

    /// Return the package, creating the desktop stand-in on first use.
    [[nodiscard]] static std::shared_ptr<IHaptics> Get();
    /// Use `haptics` from now on (for tests); null makes the next `Get` create the desktop stand-in again.
    static void Set(std::shared_ptr<IHaptics> haptics);
};

}  // namespace Device
