#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

/// Receives a press that may become a drag, before any drag starts (a scroll view stops its motion here).
///
/// The event system finds it by `dynamic_cast` on the components of the object hit and of its ancestors: the
/// nearest object that has an enabled behaviour implementing it receives the event.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    /// Handle the possible start of a drag.
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

}  // namespace Engine
