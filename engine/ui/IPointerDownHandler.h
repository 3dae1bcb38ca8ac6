#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

/// Receives a pointer going down over its object.
///
/// The event system finds it by `dynamic_cast` on the components of the object hit and of its ancestors: the
/// nearest object that has an enabled behaviour implementing it receives the event.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    /// Handle the press.
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace Engine
