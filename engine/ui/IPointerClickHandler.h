#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

/// Receives a click: a press and release over the same object.
///
/// The event system finds it by `dynamic_cast` on the components of the object hit and of its ancestors: the
/// nearest object that has an enabled behaviour implementing it receives the event.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    /// Handle the click.
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace Engine
