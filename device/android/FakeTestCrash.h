#pragma once

#include <string>
#include <vector>

#include "device/android/ITestCrash.h"

namespace Device::Android {

/// A recording test crash for tests: keeps every message and returns, so the test runs on. Install it with
/// `TestCrash::Set`. Main thread.
class FakeTestCrash final : public ITestCrash {
public:
    std::vector<std::string> crashes;  ///< The message of every crash asked for, in order.

    void Crash(const std::string& message) override { crashes.push_back(message); }
};

}  // namespace Device::Android
