#pragma once

namespace Engine {

/// What `ParticleSystem::Stop` does with the particles alive at that moment.
enum class ParticleSystemStopBehavior {
    StopEmitting,          ///< Let them live out their lifetime.
    StopEmittingAndClear,  ///< Remove them at once.
};

}  // namespace Engine
