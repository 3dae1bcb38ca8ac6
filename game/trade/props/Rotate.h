#pragma once

#include "engine/Behaviour.h"

namespace Game {

/// Spins its object about z on real time, so it keeps turning while the game's time scale is 0: `z` falls by
/// `rotationsPerSecond` degrees per second (the name notwithstanding) and the rotation becomes (0, 0, `z`). Main
/// thread.
class Rotate final : public Engine::Behaviour {
public:
    float rotationsPerSecond = 1;  ///< Degrees per second of real time, toward negative angles.
    float z = 0;                   ///< The current angle, in degrees.

protected:
    /// Turn by this frame's real time.
    void Update() override;
};

}  // namespace Game
