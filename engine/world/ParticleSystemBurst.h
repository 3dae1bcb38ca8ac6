#pragma once

namespace Engine {

/// A number of particles emitted at once at a point of each emission cycle.
struct ParticleSystemBurst {
    float time = 0.0f;  ///< Seconds from the start of the cycle.
    int count = 30;     ///< Particles emitted.
};

}  // namespace Engine
