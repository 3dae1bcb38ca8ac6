#pragma once

#include "engine/Behaviour.h"

namespace Engine {

/// The standard input module beside an `EventSystem`: turns the mouse (left button, pointer id -1) and the touches
/// (finger ids) into pointer events, once per frame while its event system is current (see `EventSystem`).
///
/// Per pointer: a press goes to the nearest object (the topmost hit or an ancestor) with an `IPointerDownHandler`;
/// the click target is the nearest with an `IPointerClickHandler` (the press receiver when it has none). The
/// release sends `IPointerUp` to the press receiver and `IPointerClick` when the pointer is released over the same
/// click target and no drag took the press. `IInitializePotentialDrag` goes to the drag receiver at the press,
/// `IBeginDrag` once the pointer has moved `EventSystem::pixelDragThreshold` pixels, `IDrag` on every move and
/// `IEndDrag` at the release; a drag by another object than the press receiver ends the press (`IPointerUp`, no
/// click), so dragging a scroll view never clicks the button under the finger. Enter and exit follow the object
/// under the pointer and its ancestors. Key navigation is not routed.
class StandaloneInputModule final : public Behaviour {
public:
    /// Route this frame's pointers now (the engine calls it in `FramePhase::Input`).
    void Process();
};

}  // namespace Engine
