#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/world/ParticleSystemBurst.h"
#include "engine/world/ParticleSystemStopAction.h"
#include "engine/world/ParticleSystemStopBehavior.h"

namespace Engine {

/// A particle effect as recorded state: whether it plays and emits, how many particles live, and when it ends.
///
/// Particles have no motion here, only a lifetime; the count is what game code and tests read, and what a renderer
/// may show. One emission cycle lasts `duration` seconds (after `startDelay` on a start from rest); it emits
/// `emissionRate` particles per second and the `bursts` of the cycle, up to `maxParticles`. A looping system
/// repeats the cycle until stopped; a one-shot system stops emitting after one cycle. A system is *alive* while it
/// plays or still holds particles; when it stops being alive the `Stopped` event is raised, and then the
/// `stopAction` happens. Time is game time (real time with `useUnscaledTime`), times `simulationSpeed`, stepped once
/// per frame after `LateUpdate`. With `playOnAwake` the system plays whenever it becomes enabled; disabling it (or
/// its object) stops it and clears its particles without raising `Stopped`.
class ParticleSystem final : public Behaviour {
public:
    float duration = 5.0f;                 ///< Seconds of one emission cycle.
    bool loop = true;                      ///< Repeat the cycle until stopped.
    bool playOnAwake = true;               ///< Play whenever enabled.
    float startDelay = 0.0f;               ///< Seconds before the first cycle of a play from rest.
    float startLifetime = 5.0f;            ///< Seconds a particle lives.
    float emissionRate = 10.0f;            ///< Particles per second while emitting.
    std::vector<ParticleSystemBurst> bursts;  ///< Bursts of each cycle.
    int maxParticles = 1000;               ///< Most particles alive at once.
    float simulationSpeed = 1.0f;          ///< Factor on the system's time.
    bool useUnscaledTime = false;          ///< Step on real time instead of game time.
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;  ///< Done after the stop.

    Event<ParticleSystem&> Stopped;  ///< Raised once each time the system stops being alive.

    /// Start or resume playing (from the start of a cycle when it was stopped). With `withChildren` the particle
    /// systems of the descendants play too.
    void Play(bool withChildren = true);
    /// Stop emitting; the live particles die out (or are removed at once with `StopEmittingAndClear`).
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    /// Freeze the system where it is; `Play` resumes it.
    void Pause(bool withChildren = true);
    /// Remove every live particle (playing systems go on emitting).
    void Clear(bool withChildren = true);
    /// Emit `count` particles at once, whether playing or not (up to `maxParticles`).
    void Emit(int count);
    /// Advance the system by `seconds` of its own time at once, as if that much had passed.
    void Simulate(float seconds);

    /// Return whether it plays (emitting, or a one-shot letting its particles die after its cycle).
    [[nodiscard]] bool isPlaying() const { return playing && !paused; }
    /// Return whether it emits new particles now.
    [[nodiscard]] bool isEmitting() const { return playing && !paused && emitting; }
    /// Return whether it is paused.
    [[nodiscard]] bool isPaused() const { return paused; }
    /// Return whether it is neither playing nor paused.
    [[nodiscard]] bool isStopped() const { return !playing && !paused; }
    /// Return the number of live particles.
    [[nodiscard]] int particleCount() const { return static_cast<int>(lives.size()); }
    /// Return the seconds into the current cycle.
    [[nodiscard]] float time() const { return cycleTime; }
    /// Return whether it plays or holds particles (with `withChildren`, or any descendant system does).
    [[nodiscard]] bool IsAlive(bool withChildren = true) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct ParticleSystemStepper;

    template <class F>
    void ForTree(bool withChildren, F&& fn);
    void Advance(float seconds);
    void Spawn(int count);
    void CheckStopped();

    bool playing = false;
    bool paused = false;
    bool emitting = false;
    bool aliveBefore = false;  // alive at the last check, so the stop is reported once
    float cycleTime = 0.0f;
    float delayLeft = 0.0f;
    float emitCarry = 0.0f;
    std::vector<float> lives;  // seconds left per particle
};

}  // namespace Engine
