/*
 * Keeps the cached active-and-enabled state current and passes changes to the object registry,
 * while routines and timed calls go to the frame scheduler. Assigning to the enabled flag leads
 * through SetEnabled, which refreshes the cache before it tells the registry. StopAllRoutines,
 * CancelInvoke and IsInvoking accept that no runtime exists.
 */
#include "engine/Behaviour.h"

#include "engine/Debug.h"
#include "engine/internal/FrameScheduler.h"
#include "engine/internal/ObjectRegistry.h"
#include "engine/internal/RoutineState.h"
#include "engine/internal/Runtime.h"

namespace Engine {

Behaviour::EnabledFlag& Behaviour::EnabledFlag::operator=(bool newValue)
{
    owner->SetEnabled(newValue);
    return *this;
}

void Behaviour::SetEnabled(bool value)
{
    // Assigning the value it already has ends here, so the registry hears only of real changes.
    if (enabled.value == value) return;
    enabled.value = value;
    RefreshActiveAndEnabled();
    if (auto* runtime = internal::Runtime::Current()) runtime->Objects().BehaviourEnabledChanged(*this, value);
}

void Behaviour::RefreshActiveAndEnabled()
{
    // The owner is null until the behaviour is attached, which counts as inactive.
    const bool now = enabled.value && owner != nullptr && owner->activeInHierarchy();
    if (now == activeAndEnabled) return;
    activeAndEnabled = now;
    if (!inUpdateList) return;
    if (auto* runtime = internal::Runtime::Current()) runtime->Objects().ActiveAndEnabledChanged(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine)
{
    if (!routine.state) return {};
    // Unlike the refusal for an inactive object, this one still gives the caller a handle to the
    // routine.
    if (routine.state->status != internal::RoutineStatus::Created) {
        Debug::LogError("A routine can be started only once", this);
        return routine;
    }
    // Only the object's state counts: a disabled behaviour on an active object can still start
    // routines.
    if (!gameObject().activeInHierarchy()) {
        Debug::LogError(
            "Coroutine couldn't be started because the the game object '" + gameObject().name + "' is inactive!", this);
        return {};
    }
    internal::Runtime::Get().Scheduler().StartRoutine(*this, routine.state);
    return routine;
}

void Behaviour::StopRoutine(const RoutineHandle& routine)
{
    // A routine that belongs to another behaviour is left running.
    if (!routine.state || routine.state->owner != this) return;
    internal::Runtime::Get().Scheduler().StopRoutine(routine.state);
}

void Behaviour::StopAllRoutines()
{
    if (auto* runtime = internal::Runtime::Current()) runtime->Scheduler().StopRoutinesOf(*this);
}

void Behaviour::Invoke(std::function<void()> fn, double delaySeconds)
{
    internal::Runtime::Get().Scheduler().Invoke(*this, std::move(fn), delaySeconds, 0, false);
}

void Behaviour::InvokeRepeating(std::function<void()> fn, double firstSeconds, double intervalSeconds)
{
    internal::Runtime::Get().Scheduler().Invoke(*this, std::move(fn), firstSeconds, intervalSeconds, true);
}

void Behaviour::CancelInvoke()
{
    if (auto* runtime = internal::Runtime::Current()) runtime->Scheduler().CancelInvokes(*this);
}

bool Behaviour::IsInvoking() const
{
    auto* runtime = internal::Runtime::Current();
    return runtime != nullptr && runtime->Scheduler().IsInvoking(*this);
}

}  // namespace Engine
