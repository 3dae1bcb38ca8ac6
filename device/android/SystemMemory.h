#pragma once

namespace Device::Android {

/// The device's memory, as the engine reports it to the game.
class SystemMemory {
public:
    SystemMemory() = delete;

    /// Return the device's physical memory in whole megabytes (MiB), from the operating system; 0 when it does not
    /// tell. Any thread.
    [[nodiscard]] static int SizeMegabytes();
};

}  // namespace Device::Android
