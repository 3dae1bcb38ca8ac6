#pragma once

#include <string>

#include "device/android/ICurrentActivity.h"

namespace Device::Android {

/// The desktop stand-in of the current activity: a desktop has none of the phone's system screens, so starting one
/// only logs "StartActivity <action>" at information level. Main thread.
class DesktopCurrentActivity final : public ICurrentActivity {
public:
    void StartActivity(const std::string& action) override;
};

}  // namespace Device::Android
