/*
 * Tracks particles as a list of remaining lifetimes and drives emission through a small set of
 * state flags. Control calls change the flags at once, while the per-frame step ages particles,
 * emits new ones and then checks whether a played system has ended. Only that step reports a stop,
 * so `Stop`, `Clear` and `Simulate` can end a play but leave `Stopped` and the stop action to the
 * next step. `Play` arms the report, and disabling the component disarms it.
 */
#include "engine/world/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/world/IParticleSystemStoppedHandler.h"
#include "engine/world/internal/WorldState.h"

namespace Engine {

namespace {

// A cycle must have some length, or a looping system would spin forever within one step.
constexpr float kShortestCycle = 1e-4f;

}  // namespace

// Applies `fn` to this system first, then to the others below it; the search result may include
// this system, which must not be handled twice.
template <class F>
void ParticleSystem::ForTree(bool withChildren, F&& fn)
{
    fn(*this);
    if (!withChildren) return;
    for (ParticleSystem* child : gameObject().GetComponentsInChildren<ParticleSystem>()) {
        if (child != this) fn(*child);
    }
}

void ParticleSystem::OnEnable()
{
    internal::AddOnce(internal::World().particles, *this);
    // Without children, as each child system follows its own `playOnAwake` when it is enabled.
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable()
{
    // Switching an effect off ends it quietly, as taking it off the screen does.
    playing = paused = emitting = armed = false;
    lives.clear();
    if (auto* world = internal::FindWorld()) internal::RemoveAndPrune(world->particles, *this);
}

void ParticleSystem::Play(bool withChildren)
{
    ForTree(withChildren, [](ParticleSystem& system) {
        internal::AddOnce(internal::World().particles, system);
        // Resuming keeps the cycle time, delay and carry, so the system goes on from where it
        // froze.
        if (system.paused) {
            system.paused = false;
            return;
        }
        // Playing a system that already emits does not restart its cycle.
        if (system.playing && system.emitting) return;
        // From rest the start delay applies; a system still playing out its particles starts its next cycle now.
        system.delayLeft = system.playing ? 0.0f : std::max(0.0f, system.main.startDelay);
        system.playing = system.emitting = system.armed = true;
        system.cycleTime = 0.0f;
        system.emitCarry = 0.0f;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior)
{
    ForTree(withChildren, [behavior](ParticleSystem& system) {
        system.paused = system.emitting = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) system.lives.clear();
        // With particles left, `playing` stays true until `Advance` removes the last one.
        if (system.lives.empty()) system.playing = false;
    });
}

void ParticleSystem::Pause(bool withChildren)
{
    ForTree(withChildren, [](ParticleSystem& system) {
        // Pausing a system at rest would make it count as alive, because `IsAlive` includes
        // `paused`.
        if (system.IsAlive(false)) system.paused = true;
    });
}

void ParticleSystem::Clear(bool withChildren)
{
    ForTree(withChildren, [](ParticleSystem& system) {
        system.lives.clear();
        if (!system.emitting) system.playing = false;  // a system playing out its particles has nothing left
    });
}

void ParticleSystem::Emit(int count)
{
    if (count <= 0) return;
    // Registers the system so that its particles age even if it was never played.
    internal::AddOnce(internal::World().particles, *this);
    Spawn(count);
}

void ParticleSystem::Simulate(float seconds)
{
    // Takes seconds of the system's own time, so `simulationSpeed` is not applied.
    if (seconds > 0.0f) Advance(seconds);
}

bool ParticleSystem::IsAlive(bool withChildren) const
{
    if (playing || paused || !lives.empty()) return true;
    if (!withChildren) return false;
    for (const ParticleSystem* child : gameObject().GetComponentsInChildren<ParticleSystem>()) {
        if (child != this && child->IsAlive(false)) return true;
    }
    return false;
}

void ParticleSystem::Spawn(int count)
{
    if (count <= 0 || main.startLifetime <= 0.0f) return;
    // The limit can be lowered below the live count; a negative room would turn into a huge size
    // in the insert. With 995 of 1000 alive, a request for 10 adds 5 and the rest are dropped.
    const int room = std::max(0, main.maxParticles - particleCount());
    lives.insert(lives.end(), static_cast<std::size_t>(std::min(count, room)), main.startLifetime);
}

void ParticleSystem::Advance(float seconds)
{
    if (paused || seconds <= 0.0f) return;
    // Ageing comes before emission, so particles made in this call start with their full lifetime.
    for (float& life : lives)
        life -= seconds;
    std::erase_if(lives, [](float life) { return life <= 0.0f; });

    float left = seconds;
    // The delay uses up part of the step and the remainder still emits: 0.25 s of delay in a 1 s
    // step leaves 0.75 s.
    if (playing && emitting && delayLeft > 0.0f) {
        const float waited = std::min(delayLeft, left);
        delayLeft -= waited;
        left -= waited;
    }
    const float cycle = std::max(main.duration, kShortestCycle);
    // Splits a long step at cycle ends so that each cycle gets its bursts. From the start of a
    // looping 1 s cycle, a 2.5 s step runs as 1, 1 and 0.5.
    while (playing && emitting && left > 0.0f) {
        const float chunk = std::min(left, cycle - cycleTime);
        const float end = cycleTime + chunk;
        if (emission.enabled) {
            // The start of the interval counts and its end does not, so a burst on a step boundary
            // fires once: with steps 0 to 0.5 and 0.5 to 1, a burst at 0.5 belongs to the second.
            for (const ParticleSystemBurst& burst : emission.bursts) {
                // A burst at the very end of a cycle belongs to it (end is inclusive only there).
                const bool inside =
                    burst.time >= cycleTime && (burst.time < end || (end >= cycle && burst.time <= end));
                if (inside) Spawn(burst.count);
            }
            // Carries the fraction of a particle over to the next chunk. At rate 10, a 0.25 s
            // chunk gives 2.5, so 2 spawn and 0.5 stays; the next gives 3.
            emitCarry += std::max(0.0f, emission.rateOverTime) * chunk;
            const float whole = std::floor(emitCarry);
            emitCarry -= whole;
            Spawn(static_cast<int>(whole));
        }
        cycleTime = end;
        left -= chunk;
        if (cycleTime >= cycle) {
            if (main.loop) {
                cycleTime = 0.0f;
            } else {
                // `time()` keeps reading the full cycle length after a one-shot ends, until the
                // next play.
                cycleTime = cycle;
                emitting = false;
            }
        }
    }
    // A system that no longer emits has played once its last particle is gone.
    if (playing && !emitting && lives.empty()) playing = false;
}

void ParticleSystem::CheckStopped()
{
    if (!armed || IsAlive(false)) return;
    // Cleared before the handlers run, so that a handler calling `Play` arms the next report and
    // does not have it wiped.
    armed = false;
    // A handler's exception is logged here, so the stop action still happens and the other systems
    // still get their step.
    try {
        Stopped.Raise(*this);
    } catch (const std::exception& error) {
        Debug::LogException(error, this);
    }
    switch (main.stopAction) {
        case ParticleSystemStopAction::None:
            break;
        case ParticleSystemStopAction::Disable:
            gameObject().SetActive(false);
            break;
        case ParticleSystemStopAction::Destroy:
            Engine::Destroy(gameObject());
            break;
        case ParticleSystemStopAction::Callback:
            for (IParticleSystemStoppedHandler* handler : gameObject().GetComponents<IParticleSystemStoppedHandler>()) {
                // Guarded one by one, so a throwing handler does not keep the rest from being
                // told.
                try {
                    handler->OnParticleSystemStopped();
                } catch (const std::exception& error) {
                    Debug::LogException(error, this);
                }
            }
            break;
    }
}

/// Steps every registered particle system once per frame; a friend, so the per-frame work stays private.
struct ParticleSystemStepper {
    static void Step(ParticleSystem& system, double gameSeconds, double realSeconds)
    {
        const double seconds = (system.main.useUnscaledTime ? realSeconds : gameSeconds) * system.main.simulationSpeed;
        system.Advance(static_cast<float>(seconds));
        // Runs even when no time passed, so a play ended by `Stop` or `Clear` is reported at zero
        // speed too.
        system.CheckStopped();
    }
};

namespace internal {

void StepParticleSystems(WorldState& world, double gameSeconds, double realSeconds)
{
    const std::vector<Ref<ParticleSystem>> systems = world.particles;  // handlers may add or remove systems
    for (const Ref<ParticleSystem>& entry : systems) {
        ParticleSystem* system = entry.Get();
        // Tested at each system's turn, since a handler run earlier in this loop may have disabled
        // or destroyed it.
        if (system != nullptr && system->isActiveAndEnabled()) {
            ParticleSystemStepper::Step(*system, gameSeconds, realSeconds);
        }
    }
}

}  // namespace internal

}  // namespace Engine
