#include "engine/Behaviour.h"

#include <algorithm>

#include "engine/Debug.h"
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
    if (enabled.value == value) return;
    enabled.value = value;
    if (auto* runtime = internal::Runtime::Current()) runtime->BehaviourEnabledChanged(*this, value);
}

bool Behaviour::isActiveAndEnabled() const
{
    return enabled && gameObject().activeInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine)
{
    if (!routine.state) return {};
    if (routine.state->status != internal::RoutineStatus::Created) {
        Debug::LogError("A routine can be started only once", this);
        return routine;
    }
    if (!gameObject().activeInHierarchy()) {
        Debug::LogError(
            "Coroutine couldn't be started because the the game object '" + gameObject().name + "' is inactive!", this);
        return {};
    }
    internal::Runtime::Get().StartRoutine(*this, routine.state);
    return routine;
}

void Behaviour::StopRoutine(const RoutineHandle& routine)
{
    if (!routine.state || routine.state->owner != this) return;
    internal::Runtime::Get().StopRoutine(routine.state);
}

void Behaviour::StopAllRoutines()
{
    if (auto* runtime = internal::Runtime::Current()) runtime->StopRoutinesOf(*this);
}

void Behaviour::Invoke(std::function<void()> fn, double delaySeconds)
{
    auto& runtime = internal::Runtime::Get();
    runtime.invokes.push_back({Life(), this, std::move(fn), runtime.time + delaySeconds, 0, false});
}

void Behaviour::InvokeRepeating(std::function<void()> fn, double firstSeconds, double intervalSeconds)
{
    auto& runtime = internal::Runtime::Get();
    runtime.invokes.push_back({Life(), this, std::move(fn), runtime.time + firstSeconds, intervalSeconds, true});
}

void Behaviour::CancelInvoke()
{
    if (auto* runtime = internal::Runtime::Current()) {
        // Spent entries are swept after the invoke step, so cancelling from inside an invoke is safe.
        for (auto& item : runtime->invokes) {
            if (item.ownerPointer == this && !item.owner.expired()) item.fn = nullptr;
        }
    }
}

bool Behaviour::IsInvoking() const
{
    auto* runtime = internal::Runtime::Current();
    return runtime != nullptr &&
           std::any_of(runtime->invokes.begin(), runtime->invokes.end(), [this](const internal::InvokeItem& item) {
               auto owner = item.owner.lock();
               return item.ownerPointer == this && item.fn && owner && owner->alive;
           });
}

}  // namespace Engine
