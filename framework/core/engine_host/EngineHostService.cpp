/*
 * Runs event subscriptions, routines and delayed calls on one component of a persistent engine
 * object, which exists between OnInitialize and OnDeinitialize. The shared bookkeeping holds the
 * component's handle, the pending delayed call of each delegate, and the wrapper routine behind
 * each routine started with a completion. A delayed call is a Wait routine started through
 * StartRoutineOn, whose completion removes the pending entry and calls the delegate. Routines hold
 * the bookkeeping weakly, so one that is still suspended does not keep it alive.
 */
#include "framework/core/engine_host/EngineHostService.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "framework/core/Log.h"
#include "framework/core/threading/ThreadUtility.h"

namespace Halvern::Engine {

namespace {

// Sixty frames of 1/60 s add up to a hair under one second in binary: such rounding must not cost a frame.
constexpr double kProgressTolerance = 1e-9;

}  // namespace

EngineHostService::EngineHostService()
{
    // Runs callbacks queued before the service existed, which otherwise would wait for the
    // component's first update.
    Utility::ThreadUtility::InvokeAwaitingCallbacks();
}

EngineHostService::~EngineHostService()
{
    // Covers a service destroyed without OnDeinitialize; after that call the handle is reset and
    // nothing is destroyed twice.
    if (EngineHostComponent* component = state->behaviour.Get()) ::Engine::Destroy(component->gameObject());
}

void EngineHostService::OnInitialize()
{
    ::Engine::GameObject& object = ::Engine::CreateObject(kObjectName);
    state->behaviour = object.AddComponent<EngineHostComponent>();
    ::Engine::DontDestroyOnLoad(object);
}

void EngineHostService::OnDeinitialize()
{
    EngineHostComponent* component = state->behaviour.Get();
    if (component == nullptr) return;
    component->StopAllRoutines();
    state->callbackRoutinesMap.clear();
    ::Engine::Destroy(component->gameObject());
    state->behaviour.Reset();  // the object lives to the frame's end; the service is done with it now
}

/* EVENTS */

EngineHostComponent* EngineHostService::ComponentForEvent(const char* operation) const
{
    EngineHostComponent* component = state->behaviour.Get();
    if (component == nullptr) {
        HALVERN_LOG.WarningFormat("Engine host service is not running: {0} ignored.", operation);
    }
    return component;
}

void EngineHostService::AddUpdate(const ::Engine::Delegate<>& handler)
{
    // Without a component the handler is dropped with a warning, not kept for later, so subscribe
    // after OnInitialize.
    if (auto* component = ComponentForEvent("Update add")) component->UpdateEvent.Add(handler);
}

void EngineHostService::RemoveUpdate(const ::Engine::Delegate<>& handler)
{
    if (auto* component = ComponentForEvent("Update remove")) component->UpdateEvent.Remove(handler);
}

void EngineHostService::AddAfterUpdate(const ::Engine::Delegate<>& handler)
{
    if (auto* component = ComponentForEvent("AfterUpdate add")) component->AfterUpdateEvent.Add(handler);
}

void EngineHostService::RemoveAfterUpdate(const ::Engine::Delegate<>& handler)
{
    if (auto* component = ComponentForEvent("AfterUpdate remove")) component->AfterUpdateEvent.Remove(handler);
}

void EngineHostService::AddApplicationPause(const ::Engine::Delegate<bool>& handler)
{
    if (auto* component = ComponentForEvent("ApplicationPause add")) component->ApplicationPauseEvent.Add(handler);
}

void EngineHostService::RemoveApplicationPause(const ::Engine::Delegate<bool>& handler)
{
    if (auto* component = ComponentForEvent("ApplicationPause remove")) {
        component->ApplicationPauseEvent.Remove(handler);
    }
}

void EngineHostService::AddApplicationFocus(const ::Engine::Delegate<bool>& handler)
{
    if (auto* component = ComponentForEvent("ApplicationFocus add")) component->ApplicationFocusEvent.Add(handler);
}

void EngineHostService::RemoveApplicationFocus(const ::Engine::Delegate<bool>& handler)
{
    if (auto* component = ComponentForEvent("ApplicationFocus remove")) {
        component->ApplicationFocusEvent.Remove(handler);
    }
}

void EngineHostService::AddApplicationQuit(const ::Engine::Delegate<>& handler)
{
    if (auto* component = ComponentForEvent("ApplicationQuit add")) component->ApplicationQuitEvent.Add(handler);
}

void EngineHostService::RemoveApplicationQuit(const ::Engine::Delegate<>& handler)
{
    if (auto* component = ComponentForEvent("ApplicationQuit remove")) {
        component->ApplicationQuitEvent.Remove(handler);
    }
}

void EngineHostService::AddDisable(const ::Engine::Delegate<>& handler)
{
    if (auto* component = ComponentForEvent("Disable add")) component->DisableEvent.Add(handler);
}

void EngineHostService::RemoveDisable(const ::Engine::Delegate<>& handler)
{
    // After OnDeinitialize a late removal only logs the warning.
    if (auto* component = ComponentForEvent("Disable remove")) component->DisableEvent.Remove(handler);
}

/* DELAYED CALLS */

void EngineHostService::InvokeAfterRealtime(const ::Engine::Delegate<>& callback, double seconds)
{
    Invoke(callback, seconds, true);
}

void EngineHostService::InvokeAfter(const ::Engine::Delegate<>& callback, double seconds)
{
    Invoke(callback, seconds, false);
}

void EngineHostService::Invoke(const ::Engine::Delegate<>& callback, double seconds, bool realtime)
{
    // An empty callback or a missing component ends the call silently, and no entry is made.
    if (!callback || !state->behaviour) return;
    auto& pending = state->invokeAfterCallbackMap;
    if (auto earlier = pending.find(callback); earlier != pending.end()) {
        // A new call replaces the pending one: left running, it would fire too and then remove the new entry.
        const ::Engine::Routine replaced = earlier->second;
        // The routine was copied out above because erasing the entry destroys the stored one.
        pending.erase(earlier);
        StopRoutineOn(*state, replaced);
    }
    const ::Engine::Routine wait = Wait(seconds, realtime);
    // Recorded before the start, so the completion finds its entry and CancelInvokeAfter can reach
    // the call from the first frame on.
    pending[callback] = wait;
    StartRoutineOn(state, wait, [weak = std::weak_ptr<Bookkeeping>(state), callback, wait](const ::Engine::Routine&) {
        if (const auto alive = weak.lock()) {
            auto& entries = alive->invokeAfterCallbackMap;
            // Only this call's own entry: a newer call of the same delegate stays cancellable.
            if (auto entry = entries.find(callback); entry != entries.end() && entry->second == wait) {
                // Removed before the callback runs, so a callback that schedules itself again adds
                // a fresh entry and does not stop the routine now finishing.
                entries.erase(entry);
            }
        }
        (*callback)();
    });
}

void EngineHostService::CancelInvokeAfter(const ::Engine::Delegate<>& callback)
{
    auto& pending = state->invokeAfterCallbackMap;
    const auto entry = pending.find(callback);
    if (entry == pending.end()) {
        HALVERN_LOG.Warning("Could not find delegate. Impossible to cancel invokation.");
        return;
    }
    // Keep a copy, as the erase below invalidates the entry.
    const ::Engine::Routine routine = entry->second;
    pending.erase(entry);
    StopRoutineOn(*state, routine);
}

::Engine::Routine EngineHostService::Wait(double seconds, bool realtime)
{
    if (seconds <= 0) {  // a progress step of delta / 0 (or of a negative time) would never reach 1
        co_await ::Engine::NextFrame{};
        co_return;
    }
    // Progress is the elapsed fraction of the wait. For 2 seconds at 0.5 seconds a frame it grows
    // by 0.25, passes the limit on the fourth addition, and the routine ends one frame later.
    double progress = 0;
    while (progress < 1.0 - kProgressTolerance) {
        const double delta = realtime ? ::Engine::Time::unscaledDeltaTime() : ::Engine::Time::deltaTime();
        progress += delta / seconds;
        co_await ::Engine::NextFrame{};
    }
}

/* ROUTINES */

::Engine::Routine EngineHostService::StartRoutine(::Engine::Routine routine)
{
    EngineHostComponent* component = state->behaviour.Get();
    // The caller gets an empty routine when there is no component to run it.
    if (component == nullptr) return {};
    return component->StartRoutine(std::move(routine));
}

::Engine::Routine EngineHostService::StartRoutine(::Engine::Routine routine, RoutineFinished finished)
{
    return StartRoutineOn(state, std::move(routine), std::move(finished));
}

::Engine::Routine EngineHostService::StartRoutineOn(const std::shared_ptr<Bookkeeping>& state,
                                                    ::Engine::Routine routine, RoutineFinished finished)
{
    EngineHostComponent* component = state->behaviour.Get();
    if (component == nullptr || !routine) return {};
    ::Engine::Routine wrapper = WaitAndFinish(state, routine, std::move(finished));
    // The entry precedes the start because the wrapper erases it when the routine ends; added
    // afterwards, it could outlive a routine that finished at once. The caller receives the inner
    // routine, which is also the key StopRoutineOn looks up.
    state->callbackRoutinesMap[routine] = wrapper;
    component->StartRoutine(wrapper);
    return routine;
}

::Engine::Routine EngineHostService::WaitAndFinish(std::weak_ptr<Bookkeeping> state, ::Engine::Routine routine,
                                                   RoutineFinished finished)
{
    {
        // The inner scope releases this strong reference before the wait below, which may last
        // many frames.
        const auto alive = state.lock();
        EngineHostComponent* component = alive ? alive->behaviour.Get() : nullptr;
        if (component == nullptr) co_return;
        component->StartRoutine(routine);
    }
    co_await routine;
    // Locked anew, since the service may have gone during the wait. The entry goes before the
    // completion runs.
    if (const auto alive = state.lock()) alive->callbackRoutinesMap.erase(routine);
    if (finished && routine.HasCompleted()) finished(routine);  // a stopped or failed routine completes nothing
}

void EngineHostService::StopRoutine(const ::Engine::Routine& routine)
{
    if (!state->behaviour) return;
    StopRoutineOn(*state, routine);
}

void EngineHostService::StopRoutineOn(Bookkeeping& state, const ::Engine::Routine& routine)
{
    // A routine started without a completion has no entry here and is simply stopped below.
    if (auto wrapper = state.callbackRoutinesMap.find(routine); wrapper != state.callbackRoutinesMap.end()) {
        ::Engine::Routine stopped = wrapper->second;
        // A stopped wrapper does not reach its own erase, so the entry is removed here.
        state.callbackRoutinesMap.erase(wrapper);
        stopped.Stop();  // first, so the routine's end below wakes no completion
    }
    ::Engine::Routine own = routine;
    own.Stop();
}

}  // namespace Halvern::Engine
