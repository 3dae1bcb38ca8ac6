#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

/// Receives the start of a drag that began over its object.
///
/// The event system finds it by `dynamic_cast` on the components of the object hit and of its ancestors: the
/// nearest object that has an enabled behaviour implementing it receives the event.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    /// Handle the start of the drag.
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

}  // namespace Engine
