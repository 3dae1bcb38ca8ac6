#pragma once

#include <string>
#include <vector>

#include "device/android/ICurrentActivity.h"

namespace Device::Android {

/// A recording current activity for tests: keeps every intent action started. Install it with
/// `CurrentActivity::Set`. Main thread.
class FakeCurrentActivity final : public ICurrentActivity {
public:
    std::vector<std::string> started;  ///< Every action started, in order.

    void StartActivity(const std::string& action) override { started.push_back(action); }
};

}  // namespace Device::Android
