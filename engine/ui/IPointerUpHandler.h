#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

/// Receives the release of a pointer that went down over its object (wherever it is released).
///
/// The event system finds it by `dynamic_cast` on the components of the object hit and of its ancestors: the
/// nearest object that has an enabled behaviour implementing it receives the event.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    /// Handle the release.
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace Engine
