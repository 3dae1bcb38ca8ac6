#pragma once

#include <string_view>

#include "device/android/IDisplay.h"

namespace Device::Android {

/// The desktop stand-in of the default display: the window's size (`Engine::Screen`) and a density that is a setting
/// of the device, a preference holding dots per inch. Without the setting it plays a phone of `kDefaultDiagonalInches`
/// whatever the window's size, so a desktop run counts as a phone. Read at every question, as the window may have
/// been resized. Main thread.
class DesktopDisplay final : public IDisplay {
public:
    /// The preference holding the density in dots per inch, on both axes.
    static constexpr std::string_view kDpiPreference = "device_display_dpi";
    /// The diagonal the desktop plays without the setting, in inches: a common phone.
    static constexpr double kDefaultDiagonalInches = 6.1;

    /// Store the density setting. Main thread.
    static void SetDpi(float dpi);

    /// Return the window's size and the configured density (any value stored, as a device reports it).
    [[nodiscard]] DisplayMetrics GetDisplayMetrics() override;
};

}  // namespace Device::Android
