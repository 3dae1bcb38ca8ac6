#pragma once

#include <memory>

#include "device/android/ITestCrash.h"

namespace Device::Android {

/// Holds the test crash of the running engine: the desktop one (`DesktopTestCrash`, made on first use) or one a test
/// set. Kept until the engine shuts down. Main thread.
class TestCrash {
public:
    TestCrash() = delete;

    /// Return the test crash, making the desktop one on first use.
    [[nodiscard]] static std::shared_ptr<ITestCrash> Get();
    /// Use `crash` from now on (for tests); null makes the next `Get` make the desktop one again.
    static void Set(std::shared_ptr<ITestCrash> crash);
};

}  // namespace Device::Android
