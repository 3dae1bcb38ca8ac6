#pragma once

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Halvern::Events {

/// Base of scene components that carry one parameter of a scene event, found by the event's host object.
class EventParameterComponent : public ::Engine::Behaviour {
public:
    ::Engine::Ref<::Engine::GameObject> eventHost;  ///< The object whose scene event reads this parameter.
};

}  // namespace Halvern::Events
