#pragma once

#include "engine/Behaviour.h"

namespace Game {

/// On the skin shop's display model template: plays the model's pose on its first animator. The game's code does not
/// call it; the scene may bind it. Main thread.
class DisplayModel final : public Engine::Behaviour {
public:
    /// Play "Victory" on the first animator of the model (the object or its children); nothing without one.
    void PlayAnim() const;
    /// Play "Idle" there.
    void StopAnims() const;
};

}  // namespace Game
