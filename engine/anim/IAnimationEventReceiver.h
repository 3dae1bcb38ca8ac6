#pragma once

#include "engine/anim/AnimationEvent.h"

namespace Engine {

/// A behaviour that takes animation events: implement it beside `Behaviour`. When a clip's event time is crossed,
/// the animator hands the event to every receiver on its own object, in component order, enabled or not (as the
/// original's messages reach disabled scripts). A receiver that has no method of that name returns false; when no
/// receiver takes an event, the animator logs an error naming it.
///
/// A table of methods by name keeps the dispatch short; see `AnimationEventTable`.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;

    /// Run the method named `animationEvent.functionName` with the argument it takes, and return true; return false
    /// when this receiver has no such method. Runs on the main thread during the animate step; the handler may
    /// play states, change parameters, deactivate the object or destroy it.
    virtual bool OnAnimationEvent(const AnimationEvent& animationEvent) = 0;
};

}  // namespace Engine
