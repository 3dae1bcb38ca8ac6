#pragma once

#include <memory>

#include "device/IOnScreenKeyboard.h"

namespace Device {

/// Holds the on-screen keyboard of the running engine: the desktop stand-in, created on first use, or one a test
/// set. Kept until the engine shuts down (one engine run is one launch). Main thread.
class OnScreenKeyboard {
public:
    OnScreenKeyboard() = delete;

    /// Return the keyboard, creating the desktop stand-in on first use.
    [[nodiscard]] static std::shared_ptr<IOnScreenKeyboard> Get();
    /// Use `keyboard` from now on (for tests); null makes the next `Get` create the desktop stand-in again.
    static void Set(std::shared_ptr<IOnScreenKeyboard> keyboard);
};

}  // namespace Device
