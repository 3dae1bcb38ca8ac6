#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/math/Color.h"
#include "engine/world/ParticleSystemBurst.h"
#include "engine/world/ParticleSystemStopAction.h"
#include "engine/world/ParticleSystemStopBehavior.h"

namespace Engine {

/// A particle effect as recorded state: whether it plays and emits, how many particles live, and when it ends.
///
/// Particles have no motion here, only a lifetime; the count is what game code and tests read, and what a renderer
/// may show. Settings sit in modules named as in the original: `main` (cycle, lifetime, time base, stop action) and
/// `emission` (rate and bursts). One emission cycle lasts `main.duration` seconds (after `main.startDelay` on a
/// start from rest); while `emission.enabled` it emits `emission.rateOverTime` particles per second and the bursts
/// of the cycle, up to `main.maxParticles`. A looping system repeats the cycle until stopped; a one-shot system
/// stops emitting after one cycle.
///
/// States: a system *plays* from `Play` until it has stopped emitting (a one-shot's cycle is over, or `Stop`) and
/// its last particle has died; it is *alive* while it plays, is paused or holds particles. When a system that played
/// stops being alive, `Stopped` is raised and then `main.stopAction` happens (with `Callback`, every
/// `IParticleSystemStoppedHandler` on the object is told). Particles emitted by `Emit` alone never count as a play.
/// Time is game time (real time with `main.useUnscaledTime`), times `main.simulationSpeed`, stepped once per frame
/// after `LateUpdate`. With `main.playOnAwake` the system plays whenever it becomes enabled; disabling it (or its
/// object) stops it and clears its particles without raising `Stopped`. Main thread.
class ParticleSystem final : public Behaviour {
public:
    /// The settings of the system itself.
    struct MainModule {
        float duration = 5.0f;            ///< Seconds of one emission cycle.
        bool loop = true;                 ///< Repeat the cycle until stopped.
        bool playOnAwake = true;          ///< Play whenever enabled.
        float startDelay = 0.0f;          ///< Seconds before the first cycle of a play from rest.
        float startLifetime = 5.0f;       ///< Seconds a particle lives; 0 or less emits nothing.
        float startSpeed = 5.0f;          ///< World units per second a particle starts with (for the renderer).
        float startSize = 1.0f;           ///< World size of a new particle (for the renderer).
        Color startColor = Color::white;  ///< Colour of a new particle (for the renderer).
        int maxParticles = 1000;          ///< Most particles alive at once.
        float simulationSpeed = 1.0f;     ///< Factor on the system's time.
        bool useUnscaledTime = false;     ///< Step on real time instead of game time.
        ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;  ///< Done once the system stops.
    };

    /// How new particles are made while the system emits.
    struct EmissionModule {
        bool enabled = true;                      ///< Off: neither the rate nor the bursts emit (`Emit` still does).
        float rateOverTime = 10.0f;               ///< Particles per second of the system's time.
        std::vector<ParticleSystemBurst> bursts;  ///< Bursts of each cycle.
    };

    MainModule main;          ///< Cycle, lifetime, time base and stop action.
    EmissionModule emission;  ///< Rate and bursts.

    Event<ParticleSystem&> Stopped;  ///< Raised once each time a system that played stops being alive.

    /// Start playing, or resume after `Pause`; a system that stopped emitting but still plays out its particles
    /// starts a new cycle. With `withChildren` the particle systems of the active descendants play too.
    void Play(bool withChildren = true);
    /// Stop emitting; the live particles die out (or are removed at once with `StopEmittingAndClear`, which ends
    /// the play now).
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    /// Freeze a live system where it is; `Play` resumes it. Nothing for a system that is not alive.
    void Pause(bool withChildren = true);
    /// Remove every live particle (a playing system goes on emitting).
    void Clear(bool withChildren = true);
    /// Emit `count` particles at once, whether playing or not (up to `main.maxParticles`).
    void Emit(int count);
    /// Advance the system by `seconds` of its own time at once, as if that much had passed.
    void Simulate(float seconds);

    /// Return whether it plays: from `Play` until emission has ended and the last particle has died.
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
    /// Return whether it plays, is paused or holds particles (with `withChildren`, or any active descendant system
    /// does).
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
    bool armed = false;  // played since the last stop report, so the stop is reported once
    float cycleTime = 0.0f;
    float delayLeft = 0.0f;
    float emitCarry = 0.0f;
    std::vector<float> lives;  // seconds left per particle
};

}  // namespace Engine
