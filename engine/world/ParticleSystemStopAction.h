#pragma once

namespace Engine {

/// What a particle system does to its object once it has stopped and its last particle has died.
enum class ParticleSystemStopAction {
    None,      ///< Nothing.
    Disable,   ///< Deactivate the object.
    Destroy,   ///< Destroy the object.
    Callback,  ///< Call `IParticleSystemStoppedHandler::OnParticleSystemStopped` on the object's behaviours.
};

}  // namespace Engine
