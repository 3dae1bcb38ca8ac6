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
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable()
{
    // Switching an effect off ends it quietly, as taking it off the screen does.
    playing = paused = emitting = aliveBefore = false;
    lives.clear();
    if (auto* world = internal::FindWorld()) internal::RemoveAndPrune(world->particles, *this);
}

void ParticleSystem::Play(bool withChildren)
{
    ForTree(withChildren, [](ParticleSystem& system) {
        internal::AddOnce(internal::World().particles, system);
        if (system.paused) {
            system.paused = false;
            return;
        }
        if (system.playing) return;
        system.playing = system.emitting = system.aliveBefore = true;
        system.cycleTime = 0.0f;
        system.emitCarry = 0.0f;
        system.delayLeft = std::max(0.0f, system.startDelay);
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior)
{
    ForTree(withChildren, [behavior](ParticleSystem& system) {
        system.playing = system.paused = system.emitting = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) system.lives.clear();
    });
}

void ParticleSystem::Pause(bool withChildren)
{
    ForTree(withChildren, [](ParticleSystem& system) {
        if (system.IsAlive(false)) system.paused = true;
    });
}

void ParticleSystem::Clear(bool withChildren)
{
    ForTree(withChildren, [](ParticleSystem& system) { system.lives.clear(); });
}

void ParticleSystem::Emit(int count)
{
    if (count <= 0) return;
    internal::AddOnce(internal::World().particles, *this);
    Spawn(count);
    if (!lives.empty()) aliveBefore = true;
}

void ParticleSystem::Simulate(float seconds)
{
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
    if (count <= 0 || startLifetime <= 0.0f) return;
    const int room = std::max(0, maxParticles - particleCount());
    lives.insert(lives.end(), static_cast<std::size_t>(std::min(count, room)), startLifetime);
}

void ParticleSystem::Advance(float seconds)
{
    if (paused || seconds <= 0.0f) return;
    for (float& life : lives)
        life -= seconds;
    std::erase_if(lives, [](float life) { return life <= 0.0f; });

    float left = seconds;
    if (playing && emitting && delayLeft > 0.0f) {
        const float waited = std::min(delayLeft, left);
        delayLeft -= waited;
        left -= waited;
    }
    const float cycle = std::max(duration, kShortestCycle);
    while (playing && emitting && left > 0.0f) {
        const float chunk = std::min(left, cycle - cycleTime);
        const float end = cycleTime + chunk;
        for (const ParticleSystemBurst& burst : bursts) {
            if (burst.time >= cycleTime && burst.time < end) Spawn(burst.count);
        }
        emitCarry += std::max(0.0f, emissionRate) * chunk;
        const float whole = std::floor(emitCarry);
        emitCarry -= whole;
        Spawn(static_cast<int>(whole));
        cycleTime = end;
        left -= chunk;
        if (cycleTime >= cycle) {
            if (loop) {
                cycleTime = 0.0f;
            } else {
                cycleTime = cycle;
                emitting = false;
            }
        }
    }
    // A one-shot has played once its cycle is over and its last particle is gone.
    if (playing && !emitting && lives.empty()) playing = false;
}

void ParticleSystem::CheckStopped()
{
    const bool alive = IsAlive(false);
    if (alive || !aliveBefore) {
        aliveBefore = alive;
        return;
    }
    aliveBefore = false;
    try {
        Stopped.Raise(*this);
    } catch (const std::exception& error) {
        Debug::LogException(error, this);
    }
    switch (stopAction) {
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
        const double seconds = (system.useUnscaledTime ? realSeconds : gameSeconds) * system.simulationSpeed;
        system.Advance(static_cast<float>(seconds));
        system.CheckStopped();
    }
};

namespace internal {

void StepParticleSystems(WorldState& world, double gameSeconds, double realSeconds)
{
    const std::vector<Ref<ParticleSystem>> systems = world.particles;  // handlers may add or remove systems
    for (const Ref<ParticleSystem>& entry : systems) {
        ParticleSystem* system = entry.Get();
        if (system != nullptr && system->isActiveAndEnabled()) {
            ParticleSystemStepper::Step(*system, gameSeconds, realSeconds);
        }
    }
}

}  // namespace internal

}  // namespace Engine
