#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

/// Receives the end of a drag (the pointer released).
///
/// The event system finds it by `dynamic_cast` on the components of the object hit and of its ancestors: the
/// nearest object that has an enabled behaviour implementing it receives the event.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    /// Handle the end of the drag.
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace Engine
