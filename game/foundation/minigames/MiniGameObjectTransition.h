#pragma once

#include <string>

#include "engine/Behaviour.h"

namespace Game {

/// Marks an object to carry into the next stage or game: when the next one shows, the object flies onto its
/// counterpart there (`FindTransitionTarget`, `FlyToTarget`) and makes way for it. Scene data.
class MiniGameObjectTransition final : public Engine::Behaviour {
public:
    /// The counterpart's path, names joined by "/" and starting with the old root's name (a path whose first "/"
    /// comes after its first character is looked up from the part after that "/").
    std::string targetObject;
    float transitionDelay = 0.0f;  ///< Real seconds before the flight starts.
    float transitionTime = 0.5f;   ///< Game seconds the flight takes; 0 or less lands at the first step.
};

}  // namespace Game
