#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

/// Receives the pointer moving over its object.
///
/// The event system finds it by `dynamic_cast` on the components of the object hit and of its ancestors: the
/// nearest object that has an enabled behaviour implementing it receives the event.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    /// Handle the pointer entering.
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

}  // namespace Engine
