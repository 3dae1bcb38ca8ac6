#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"

namespace Game {

/// Makes a spawned effect (a floating message, an emoji, a speech bubble) rise from where it was placed and then
/// remove its object: `riseDistance` local units up over `seconds` of game time. Main thread.
class RisingEffect final : public Engine::Behaviour {
public:
    float riseDistance = 60;  ///< Local units risen in all.
    float seconds = 1;        ///< Game seconds from placement to removal.

protected:
    /// Start rising from the place the spawner gave.
    void Start() override;
};

}  // namespace Game
