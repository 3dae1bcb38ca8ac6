#pragma once

#include <string>

#include "engine/Behaviour.h"

namespace Game {

/// Marks an object to be carried into the next stage or mini-game: when the runner moves on, the object is moved
/// under the next stage's root and flies onto its counterpart there (see `ObjectCarry`), so the picture goes on
/// across the cut. Main thread.
class MiniGameObjectTransition final : public Engine::Behaviour {
public:
    /// The counterpart's path, "/"-separated names; a leading "<old root>/" is dropped (see `ObjectCarry`).
    std::string targetObject;
    float transitionDelay = 0;    ///< Seconds of real time before the flight starts.
    float transitionTime = 0.5f;  ///< Seconds of game time the flight takes; 0 or less lands at the first step.
};

}  // namespace Game
