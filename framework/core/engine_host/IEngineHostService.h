#pragma once

#include <functional>

#include "engine/Event.h"
#include "engine/Routine.h"
#include "framework/core/engine_host/EngineNamespace.h"
#include "framework/core/services/ICoreService.h"

namespace Halvern::Engine {

/// The framework's bridge to the engine's frame loop: per-frame and application events for plain objects,
/// routines run on the framework's persistent engine object, and delayed calls.
///
/// Events and routines need the host's engine object, which exists only between the service's start and stop:
/// outside that span an event subscription logs a warning and does nothing, and a routine is not started.
/// Handlers and delayed calls are delegates (identity by pointer), so the caller cancels or removes with the same
/// delegate it passed. Main thread.
class IEngineHostService : public virtual ICoreService {
public:
    /// Told that a routine started with a completion callback has run to its end.
    using RoutineFinished = std::function<void(const ::Engine::Routine& routine)>;

    /* EVENTS */

    /// Add a handler of the per-frame update.
    virtual void AddUpdate(const ::Engine::Delegate<>& handler) = 0;
    /// Remove the latest addition of a per-frame update handler.
    virtual void RemoveUpdate(const ::Engine::Delegate<>& handler) = 0;
    /// Add a handler of the late update, raised each frame after every update.
    virtual void AddAfterUpdate(const ::Engine::Delegate<>& handler) = 0;
    /// Remove the latest addition of a late update handler.
    virtual void RemoveAfterUpdate(const ::Engine::Delegate<>& handler) = 0;
    /// Add a handler told when the application is paused (true) or resumed (false).
    virtual void AddApplicationPause(const ::Engine::Delegate<bool>& handler) = 0;
    /// Remove the latest addition of a pause handler.
    virtual void RemoveApplicationPause(const ::Engine::Delegate<bool>& handler) = 0;
    /// Add a handler told when the application gains (true) or loses (false) focus.
    virtual void AddApplicationFocus(const ::Engine::Delegate<bool>& handler) = 0;
    /// Remove the latest addition of a focus handler.
    virtual void RemoveApplicationFocus(const ::Engine::Delegate<bool>& handler) = 0;
    /// Add a handler told when the application quits.
    virtual void AddApplicationQuit(const ::Engine::Delegate<>& handler) = 0;
    /// Remove the latest addition of a quit handler.
    virtual void RemoveApplicationQuit(const ::Engine::Delegate<>& handler) = 0;
    /// Add a handler told when the host's component is disabled.
    virtual void AddDisable(const ::Engine::Delegate<>& handler) = 0;
    /// Remove the latest addition of a disable handler.
    virtual void RemoveDisable(const ::Engine::Delegate<>& handler) = 0;

    /* DELAYED CALLS */

    /// Call `callback` once after `seconds` of real time, at the earliest in the next frame; a time of 0 or less
    /// fires in the next frame. A pending call of the same delegate is replaced. A null delegate is ignored.
    virtual void InvokeAfterRealtime(const ::Engine::Delegate<>& callback, double seconds) = 0;
    /// Call `callback` once after `seconds` of game time (never while the time scale is 0), at the earliest in
    /// the next frame; a time of 0 or less fires in the next frame. A pending call of the same delegate is
    /// replaced. A null delegate is ignored.
    virtual void InvokeAfter(const ::Engine::Delegate<>& callback, double seconds) = 0;
    /// Cancel the pending call of `callback`; without one, log the warning "Could not find delegate. Impossible to
    /// cancel invokation.".
    virtual void CancelInvokeAfter(const ::Engine::Delegate<>& callback) = 0;

    /* ROUTINES */

    /// Start `routine` on the host's engine object and return its handle; none when the host has no object.
    virtual ::Engine::Routine StartRoutine(::Engine::Routine routine) = 0;
    /// Start `routine` and call `finished` with it when it has run to its end (never when it is stopped); return
    /// the routine's handle, or none when the host has no object.
    virtual ::Engine::Routine StartRoutine(::Engine::Routine routine, RoutineFinished finished) = 0;
    /// Stop a routine started here, with its completion callback; nothing when the host has no object.
    virtual void StopRoutine(const ::Engine::Routine& routine) = 0;
};

}  // namespace Halvern::Engine
