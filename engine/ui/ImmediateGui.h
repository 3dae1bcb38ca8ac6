#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace Engine {

// The immediate-mode GUI
// ======================
//
// Debug panels do not build widgets: every frame, while they want to be seen, they call `Box` and `Button` from a
// per-frame hook, and a `Button` call returns true in the frame it is pressed. What one frame drew is its model: the
// ordered list of items, read with `Items` and `Labels` after the frame. A person presses a button with mouse button
// 0 (or the first finger, which drives it): down and up inside the same button. Tests and scripted players press one
// by its label (`Press`); the press is taken by the next frame's `Button` call with that label.
//
// The desktop draws the model on top of everything else once a render target is enabled: boxes as filled
// rectangles, buttons as labelled ones, on an overlay canvas of its own that no pointer ray hits. Headless runs
// keep the model only. Rectangles are screen pixels with the origin at the bottom left, as `Input` reports
// positions. Main thread; the state belongs to one engine run.

/// Immediate-mode boxes and buttons for debug panels (see the top of this file).
class ImmediateGui {
public:
    /// One thing drawn in a frame.
    struct Item {
        bool button = false;  ///< A button, else a box.
        Rect rect;            ///< Screen pixels, origin bottom left.
        std::string label;    ///< A button's text; empty for a box.
        Color color;          ///< A box's fill; buttons use the button colour.

        friend bool operator==(const Item&, const Item&) = default;
    };

    /// Sorting order of the desktop's overlay canvas: above the game's and the ad stand-ins' overlays.
    static constexpr int kSortingOrder = 30000;

    /// Draw a filled rectangle this frame.
    static void Box(const Rect& rect, Color color);
    /// Draw a labelled button this frame; return true when it is pressed now (by the pointer or by `Press`).
    [[nodiscard]] static bool Button(const Rect& rect, const std::string& label);

    /// Return what the last finished frame drew, in drawing order.
    [[nodiscard]] static std::vector<Item> Items();
    /// Return the labels of the buttons the last finished frame drew, in order.
    [[nodiscard]] static std::vector<std::string> Labels();
    /// Press the button labelled `label` of the last finished frame: the next frame's `Button` call with that label
    /// returns true. Return false, pressing nothing, when the last frame drew no such button.
    static bool Press(const std::string& label);
};

}  // namespace Engine
