#pragma once

#include <memory>
#include <unordered_map>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "framework/core/engine_host/EngineHostComponent.h"
#include "framework/core/engine_host/EngineNamespace.h"
#include "framework/core/engine_host/IEngineHostService.h"
#include "framework/core/services/CoreService.h"

namespace Halvern::Engine {

/// The engine host service: owns the persistent object "EngineHost" with an `EngineHostComponent`, from its start
/// to its stop, and runs routines and delayed calls on it for plain framework objects.
///
/// Its stop stops every routine and delayed call started on it; a pending delayed call keeps its entry, so
/// cancelling it after the stop still finds it (and only removes it). Routines and delayed calls hold the service's
/// bookkeeping weakly, so one that outlives the service does nothing. Main thread.
class EngineHostService final : public CoreService, public virtual IEngineHostService {
    HALVERN_OBJECT(EngineHostService)

    /// The name of the host's engine object.
    static constexpr const char* kObjectName = "EngineHost";

    /// Drain the main-thread queue once, so callbacks queued while the framework loads run as early as possible.
    EngineHostService();
    /// Destroy the host's object when it still exists (a service dropped without a stop leaves nothing behind).
    ~EngineHostService() override;

    void AddUpdate(const ::Engine::Delegate<>& handler) override;
    void RemoveUpdate(const ::Engine::Delegate<>& handler) override;
    void AddAfterUpdate(const ::Engine::Delegate<>& handler) override;
    void RemoveAfterUpdate(const ::Engine::Delegate<>& handler) override;
    void AddApplicationPause(const ::Engine::Delegate<bool>& handler) override;
    void RemoveApplicationPause(const ::Engine::Delegate<bool>& handler) override;
    void AddApplicationFocus(const ::Engine::Delegate<bool>& handler) override;
    void RemoveApplicationFocus(const ::Engine::Delegate<bool>& handler) override;
    void AddApplicationQuit(const ::Engine::Delegate<>& handler) override;
    void RemoveApplicationQuit(const ::Engine::Delegate<>& handler) override;
    void AddDisable(const ::Engine::Delegate<>& handler) override;
    void RemoveDisable(const ::Engine::Delegate<>& handler) override;

    void InvokeAfterRealtime(const ::Engine::Delegate<>& callback, double seconds) override;
    void InvokeAfter(const ::Engine::Delegate<>& callback, double seconds) override;
    void CancelInvokeAfter(const ::Engine::Delegate<>& callback) override;

    ::Engine::Routine StartRoutine(::Engine::Routine routine) override;
    ::Engine::Routine StartRoutine(::Engine::Routine routine, RoutineFinished finished) override;
    void StopRoutine(const ::Engine::Routine& routine) override;

    /// Return the host's component, or null outside the service's start and stop.
    [[nodiscard]] EngineHostComponent* HostComponent() const { return state->behaviour.Get(); }

protected:
    /// Create the persistent host object and its component.
    void OnInitialize() override;
    /// Stop every routine on the component, forget the completion wrappers and destroy the object.
    void OnDeinitialize() override;

private:
    // Shared with routines and completion callbacks, which must not reach a service that is gone.
    struct Bookkeeping {
        ::Engine::Ref<EngineHostComponent> behaviour;
        std::unordered_map<::Engine::Routine, ::Engine::Routine> callbackRoutinesMap;  // caller's -> wrapper
        std::unordered_map<::Engine::Delegate<>, ::Engine::Routine> invokeAfterCallbackMap;
    };

    void Invoke(const ::Engine::Delegate<>& callback, double seconds, bool realtime);
    // Return the component for an event subscription; null, with a warning naming the operation, outside the
    // service's start and stop.
    EngineHostComponent* ComponentForEvent(const char* operation) const;
    static ::Engine::Routine StartRoutineOn(const std::shared_ptr<Bookkeeping>& state, ::Engine::Routine routine,
                                            RoutineFinished finished);
    static void StopRoutineOn(Bookkeeping& state, const ::Engine::Routine& routine);
    static ::Engine::Routine WaitAndFinish(std::weak_ptr<Bookkeeping> state, ::Engine::Routine routine,
                                           RoutineFinished finished);
    static ::Engine::Routine Wait(double seconds, bool realtime);

    std::shared_ptr<Bookkeeping> state = std::make_shared<Bookkeeping>();
};

}  // namespace Halvern::Engine
