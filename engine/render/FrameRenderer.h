#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/math/Color32.h"

namespace Engine {

/// Draws the frame: the cameras' world objects and the canvases' user interface, with OpenGL ES 3, into a window (an
/// SDL window's GL context) or into an offscreen image (EGL on Mesa's surfaceless platform, no display needed); turns
/// a window's input into engine input; writes screenshots. World geometry is depth-tested and drawn with 4 samples a
/// pixel; the overlay user interface goes on top, multisampled only when something in it is turned.
///
/// Nothing draws until a target is enabled: headless runs and tests that do not ask never touch GL. Once enabled,
/// a system of the `FramePhase::Render` step draws every frame (cameras by depth, each clearing and drawing its
/// viewport, canvases bound to a camera right after it, overlay canvases on top by sorting order) and, with a
/// window, a `FramePhase::Input` system pumps the window's events. The target's size is the screen's: enabling sets
/// `Screen`'s resolution, resizing the window updates it, and an offscreen image follows later changes of it. Input
/// read from the window reaches `Input` one frame later (the input state is updated before the input systems run). The
/// engine's shutdown disables the renderer. Main thread.
class FrameRenderer {
public:
    /// Open a resizable window of `width` x `height` and draw into it from now on (replacing any other target);
    /// return false, with an error log, when SDL cannot start its video or open the window (a run without a display)
    /// or give it an OpenGL ES 3 context.
    static bool EnableWindow(const std::string& title, int width, int height);
    /// Draw into an offscreen image of `width` x `height` pixels (each clamped to 1..8192) from now on, replacing
    /// any other target; needs no display. Return false, with an error log naming what is missing, when there is no
    /// EGL display of Mesa's surfaceless platform or no OpenGL ES 3 context on it, or GL cannot make the image.
    static bool EnableOffscreen(int width, int height);
    /// Stop drawing, close the window (or free the image) and remove the systems. Nothing when not enabled.
    static void Disable();
    /// Return whether a target is enabled.
    [[nodiscard]] static bool enabled();
    /// Return whether the target is a window.
    [[nodiscard]] static bool windowOpen();

    /// Bring the canvases up to date and draw the current state into the target (and a window's screen). Nothing
    /// when not enabled.
    static void RenderFrame();
    /// Draw the current state and write it as a PNG file at `path` (the caller's path; its folder must exist).
    /// Without an enabled target an offscreen one of the screen's size is used for this one picture. Return false,
    /// with an error log, when nothing could be drawn or written.
    static bool Screenshot(const std::filesystem::path& path);
    /// Return the pixel at (x, y) of the last drawn frame, origin at the bottom left as on `Screen`; none when not
    /// enabled or outside the target. Meant for the offscreen target: a window's back buffer may no longer hold the
    /// frame once it was shown.
    [[nodiscard]] static std::optional<Color32> ReadPixel(int x, int y);
    /// Handle the window's pending events now (the input system does it every frame): for an app loop that wants
    /// them before the frame's input update. Nothing without a window.
    static void PumpEvents();
};

}  // namespace Engine
