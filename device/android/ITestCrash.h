#pragma once

#include <string>

namespace Device::Android {

/// The Android runtime's test crash, for the publisher's testers: an exception raised on the application's main
/// thread that nothing catches, so its uncaught-exception handler ends the application and a crash report is made.
class ITestCrash {
public:
    virtual ~ITestCrash() = default;

    /// Raise an exception with `message` on the main thread. On a device (and on the desktop) this does not return:
    /// the application ends. Main thread.
    virtual void Crash(const std::string& message) = 0;
};

}  // namespace Device::Android
