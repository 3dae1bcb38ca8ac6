#pragma once

namespace Device::Android {

/// What the default display reports of itself ("android.util.DisplayMetrics"): its size in pixels and its physical
/// density along each axis. A plain value; the density is whatever the device says, zero and worse included.
struct DisplayMetrics {
    int widthPx = 0;    ///< Pixels across.
    int heightPx = 0;   ///< Pixels down.
    float xdpi = 0.0f;  ///< Physical pixels per inch across.
    float ydpi = 0.0f;  ///< Physical pixels per inch down.
};

}  // namespace Device::Android
