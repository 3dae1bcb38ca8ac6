#pragma once

namespace Engine {

/// How the device is held, as the screen reports it.
enum class ScreenOrientation {
    Portrait,            ///< Upright, home button at the bottom.
    PortraitUpsideDown,  ///< Upside down.
    LandscapeLeft,       ///< Turned counter-clockwise from portrait.
    LandscapeRight,      ///< Turned clockwise from portrait.
    AutoRotation,        ///< Follows the device; reads as the last fixed orientation's size.
};

}  // namespace Engine
