#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

/// Receives the pointer leaving its object.
///
/// The event system finds it by `dynamic_cast` on the components of the object hit and of its ancestors: the
/// nearest object that has an enabled behaviour implementing it receives the event.
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    /// Handle the pointer leaving.
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

}  // namespace Engine
