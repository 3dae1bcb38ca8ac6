#pragma once

#include "engine/Behaviour.h"

namespace Game {

/// Staggers idle animations: whenever its object becomes enabled, its animator plays "Idle" on layer 0 from a
/// random normalized time in [0, 1], so objects built alike do not move in step. Nothing without an animator.
class RandomAnimationOffset final : public Engine::Behaviour {
protected:
    void OnEnable() override;
};

}  // namespace Game
