#pragma once

#include "engine/math/Rect.h"
#include "engine/world/ScreenOrientation.h"

namespace Engine {

/// The display the game draws to: its size in pixels, density and orientation.
///
/// Headless runs pretend to be a portrait phone of 1080 x 1920 pixels; the window backend sets the window's size,
/// and tests set whatever they need. Screen pixels have their origin at the bottom left, as `Input` reports them.
/// The values reset to the phone when the engine shuts down. Main thread.
class Screen {
public:
    static constexpr int kDefaultWidth = 1080;    ///< Pixels, portrait.
    static constexpr int kDefaultHeight = 1920;   ///< Pixels, portrait.
    static constexpr float kDefaultDpi = 440.0f;  ///< Dots per inch of a typical phone.

    /// Return the width in pixels.
    [[nodiscard]] static int width();
    /// Return the height in pixels.
    [[nodiscard]] static int height();
    /// Return the density in dots per inch.
    [[nodiscard]] static float dpi();
    /// Return the orientation.
    [[nodiscard]] static ScreenOrientation orientation();
    /// Return the part of the screen clear of notches and rounded corners, in pixels from the bottom left: the
    /// whole screen unless `SetSafeArea` narrowed it.
    [[nodiscard]] static Rect safeArea();

    /// Set the size in pixels (the window backend on a resize, tests). Sizes below 1 are refused with an error.
    /// The orientation is not changed; the safe area becomes the whole screen again.
    static void SetResolution(int width, int height);
    /// Set the density; values of 0 or less are refused with an error.
    static void SetDpi(float dpi);
    /// Turn the screen: a landscape orientation with a portrait size (or the other way round) swaps width and
    /// height, as a device does when it rotates. `AutoRotation` keeps the size.
    /// The safe area becomes the whole screen again when the size changes.
    static void SetOrientation(ScreenOrientation value);
    /// Narrow the safe area (a device with a notch). It is clipped to the screen; an area with nothing left inside
    /// the screen is refused with an error.
    static void SetSafeArea(const Rect& area);
};

}  // namespace Engine
