#pragma once

#include <array>
#include <bitset>
#include <vector>

#include "engine/KeyCode.h"
#include "engine/Touch.h"
#include "engine/math/Vector2.h"

namespace Engine::internal {

/// One queued input event, applied at the start of a frame.
struct InputEvent {
    enum class Kind { MouseDown, MouseUp, MouseMove, TouchBegin, TouchMove, TouchEnd, TouchCancel, KeyDown, KeyUp };
    Kind kind;
    int code = 0;  // mouse button, finger id or key
    Vector2 position;
};

/// The engine's input state and the queue of events for the next frame.
struct InputState {
    static constexpr int kMouseButtons = 3;
    static constexpr int kKeys = static_cast<int>(KeyCode::Count);

    /// Apply queued events to a new frame's state; events that would change the same button, key or finger a
    /// second time in this frame stay queued for the next one.
    void BeginFrame();
    /// Report mouse button 0 as touch 0 for `Input::simulateTouchWithMouse`.
    void TouchFromMouse();

    std::vector<InputEvent> queue;
    std::array<bool, kMouseButtons> mouseHeld{};
    std::array<bool, kMouseButtons> mouseDown{};
    std::array<bool, kMouseButtons> mouseUp{};
    Vector2 mousePosition;
    std::vector<Touch> touches;
    std::bitset<kKeys> keysHeld;
    std::bitset<kKeys> keysDown;
    std::bitset<kKeys> keysUp;
    bool mouseTouch = false;  ///< Touch 0 is the mouse's (see `TouchFromMouse`).
};

}  // namespace Engine::internal
