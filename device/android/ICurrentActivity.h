#pragma once

#include <string>

namespace Device::Android {

/// The application's current activity, as far as the publisher SDK asks it: starting a system screen.
class ICurrentActivity {
public:
    virtual ~ICurrentActivity() = default;

    /// Start the activity of the intent action `action` ("android.settings.WIFI_SETTINGS"). Main thread.
    virtual void StartActivity(const std::string& action) = 0;
};

}  // namespace Device::Android
