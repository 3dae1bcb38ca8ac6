#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerButton.h"

namespace Engine {

/// What the event system knows of one pointer (the mouse or a finger) when it sends a pointer event.
///
/// Positions are screen pixels from the bottom left, as `Input` reports them. The objects are the ones the
/// event system settled on for this pointer: `pointerPress` received the press (or would have, had it a
/// handler), `pointerDrag` receives the drag events, `pointerEnter` is the object under the pointer. A handler
/// that sets `used` stops nothing else; it tells later code that the event was consumed.
struct PointerEventData {
    int pointerId = -1;  ///< -1 left mouse, -2 right, -3 middle; a finger's id for touches.
    PointerButton button = PointerButton::Left;
    Vector2 position;                       ///< Where the pointer is now.
    Vector2 delta;                          ///< Movement since the previous frame.
    Vector2 pressPosition;                  ///< Where the pointer went down.
    float clickTime = 0.0f;                 ///< Unscaled time of the last click.
    int clickCount = 0;                     ///< Clicks in a quick row at one place.
    bool eligibleForClick = false;          ///< A release now would be a click on `pointerPress`.
    bool dragging = false;                  ///< Drag events are being sent.
    bool used = false;                      ///< A handler consumed the event.
    Ref<GameObject> pointerPress;           ///< Receiver of the press and of a click.
    Ref<GameObject> rawPointerPress;        ///< Object hit when the pointer went down, handler or not.
    Ref<GameObject> pointerDrag;            ///< Receiver of the drag events.
    Ref<GameObject> pointerEnter;           ///< Object under the pointer.
    Ref<GameObject> pointerCurrentRaycast;  ///< Topmost object hit this frame; none when nothing was hit.

    /// Mark the event consumed.
    void Use() { used = true; }
    /// Return whether the pointer has moved since it went down (a drag is under way or the delta is not zero).
    [[nodiscard]] bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
};

}  // namespace Engine
