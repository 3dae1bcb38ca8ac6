/*
 * Reports the window's pixel size with one density for both axes, taken from a preference or
 * derived from the window.
 */
#include "device/android/DesktopDisplay.h"

#include <cmath>

#include "engine/PlayerPrefs.h"
#include "engine/world/Screen.h"

namespace Device::Android {

void DesktopDisplay::SetDpi(float dpi)
{
    Engine::PlayerPrefs::SetFloat(kDpiPreference, dpi);
}

DisplayMetrics DesktopDisplay::GetDisplayMetrics()
{
    DisplayMetrics metrics;
    metrics.widthPx = Engine::Screen::width();
    metrics.heightPx = Engine::Screen::height();
    // Pixels along the diagonal divided by inches: 1280 by 720 gives about 1468.6 / 6.1, or 241
    // dpi.
    const auto phoneDpi = static_cast<float>(std::hypot(metrics.widthPx, metrics.heightPx) / kDefaultDiagonalInches);
    const float dpi = Engine::PlayerPrefs::GetFloat(kDpiPreference, phoneDpi);
    metrics.xdpi = dpi;
    metrics.ydpi = dpi;
    return metrics;
}

}  // namespace Device::Android
