#pragma once

namespace Engine {

/// A behaviour told when the particle system on its object has stopped and its last particle has died, for
/// systems whose `stopAction` is `ParticleSystemStopAction::Callback`. Implement it beside `Behaviour`.
class IParticleSystemStoppedHandler {
public:
    virtual ~IParticleSystemStoppedHandler() = default;

    /// Handle the stop; runs on the main thread after the frame's `LateUpdate`.
    virtual void OnParticleSystemStopped() = 0;
};

}  // namespace Engine
