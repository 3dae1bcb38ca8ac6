#pragma once

#include "engine/Behaviour.h"
#include "engine/world/IParticleSystemStoppedHandler.h"

namespace Game {

/// Hands its object back to its pool (`ScenePool::Release`) when the particle effect on it has stopped and its
/// last particle has died. The effect's stop action must be `ParticleSystemStopAction::Callback`, as the scene data
/// sets it.
class ParticlePoolRelease final : public Engine::Behaviour, public Engine::IParticleSystemStoppedHandler {
public:
    /// The effect has stopped: return the object.
    void OnParticleSystemStopped() override;
};

}  // namespace Game
