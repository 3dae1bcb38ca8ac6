#pragma once

#include <string>
#include <vector>

#include "engine/KeyCode.h"
#include "engine/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

/// Input state of the current frame: mouse buttons (0 left, 1 right, 2 middle), mouse position, touches and keys.
///
/// The state changes only at the start of a frame, from the events queued with `InputInjector` since the previous
/// one; "down" and "up" hold for exactly one frame. A second change of the same button, key or finger within one
/// frame waits for the next frame, so no press is ever lost. With `simulateMouseWithTouches` (on by default, as on
/// a phone) the first finger also drives mouse button 0 and the mouse position. With `simulateTouchWithMouse` (off by
/// default; the desktop program plays a phone and turns it on) mouse button 0 is also reported as touch 0 while no
/// finger is down: began on the press, moved while held and the mouse moves, ended on the release. Positions are
/// screen pixels with the origin at the bottom left. Main thread.
class Input {
public:
    [[nodiscard]] static bool GetMouseButtonDown(int button);
    [[nodiscard]] static bool GetMouseButton(int button);
    [[nodiscard]] static bool GetMouseButtonUp(int button);
    /// Return the mouse position (z is 0).
    [[nodiscard]] static Vector3 mousePosition();
    [[nodiscard]] static int touchCount();
    /// Return the touch at `index` (0 <= index < touchCount); a default touch when out of range.
    [[nodiscard]] static Touch GetTouch(int index);
    [[nodiscard]] static const std::vector<Touch>& touches();
    [[nodiscard]] static bool GetKeyDown(KeyCode key);
    [[nodiscard]] static bool GetKey(KeyCode key);
    [[nodiscard]] static bool GetKeyUp(KeyCode key);
    /// Return whether any key or mouse button is held.
    [[nodiscard]] static bool anyKey();
    /// Return whether any key or mouse button went down this frame.
    [[nodiscard]] static bool anyKeyDown();
    /// Return the text typed this frame (UTF-8), followed by '\b' when Backspace and '\n' when Return went down
    /// this frame; empty when nothing was typed.
    [[nodiscard]] static const std::string& inputString();

    static inline bool simulateMouseWithTouches = true;  ///< The first finger drives mouse button 0.
    static inline bool multiTouchEnabled = true;         ///< Off: only the first finger is reported.
    static inline bool simulateTouchWithMouse = false;   ///< Mouse button 0 is also touch 0 (see above).
};

/// Queues input for the next frame: the window backend, autoplay and tests use it. Main thread.
class InputInjector {
public:
    static void MouseDown(int button, Vector2 position);
    static void MouseUp(int button, Vector2 position);
    static void MouseMove(Vector2 position);
    /// Press and release at `position` over two frames: a click.
    static void Click(Vector2 position);
    static void TouchBegin(int fingerId, Vector2 position);
    static void TouchMove(int fingerId, Vector2 position);
    static void TouchEnd(int fingerId, Vector2 position);
    static void TouchCancel(int fingerId);
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    /// Press and release `key` over two frames.
    static void KeyPress(KeyCode key);
    /// Type `utf8` as text: all of it arrives in `Input::inputString` of the next frame.
    static void Text(std::string utf8);
};

}  // namespace Engine
