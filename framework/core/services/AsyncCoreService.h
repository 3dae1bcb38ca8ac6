#pragma once

#include <functional>

#include "engine/Event.h"
#include "engine/Lifetime.h"
#include "framework/core/reflection/Object.h"
#include "framework/core/services/IAsyncCoreService.h"

namespace Halvern {

/// Base of an asynchronous framework service: a subclass starts and stops its work in its hooks and calls the
/// given callback when that work ends, now or in a later frame; this class keeps `IsInitialized` and raises the
/// contract's events.
///
/// The callbacks handed to the hooks stay safe to call after the service is gone (they then do nothing), so a
/// subclass may give them to routines, requests or other services. Each call of the start callback sets
/// `IsInitialized` to its result and raises `InitializationSucceeded` or `InitializationFailed`; each call of the
/// stop callback clears it and raises `Deinitialized`. Main thread.
class AsyncCoreService : public Object, public virtual IAsyncCoreService {
    HALVERN_OBJECT(AsyncCoreService)

    /// Told whether the start succeeded.
    using InitializeCallback = std::function<void(bool success)>;
    /// Told that the stop has ended.
    using DeinitializeCallback = std::function<void()>;

    AsyncCoreService() = default;
    AsyncCoreService(const AsyncCoreService&) = delete;
    AsyncCoreService& operator=(const AsyncCoreService&) = delete;

    /* EVENTS */

    void AddWillInitialize(const ::Engine::Delegate<>& handler) override { WillInitialize.Add(handler); }
    void RemoveWillInitialize(const ::Engine::Delegate<>& handler) override { WillInitialize.Remove(handler); }
    void AddInitializationSucceeded(const ::Engine::Delegate<>& handler) override
    {
        InitializationSucceeded.Add(handler);
    }
    void RemoveInitializationSucceeded(const ::Engine::Delegate<>& handler) override
    {
        InitializationSucceeded.Remove(handler);
    }
    void AddInitializationFailed(const ::Engine::Delegate<>& handler) override { InitializationFailed.Add(handler); }
    void RemoveInitializationFailed(const ::Engine::Delegate<>& handler) override
    {
        InitializationFailed.Remove(handler);
    }
    void AddWillDeinitialize(const ::Engine::Delegate<>& handler) override { WillDeinitialize.Add(handler); }
    void RemoveWillDeinitialize(const ::Engine::Delegate<>& handler) override { WillDeinitialize.Remove(handler); }
    void AddDeinitialized(const ::Engine::Delegate<>& handler) override { Deinitialized.Add(handler); }
    void RemoveDeinitialized(const ::Engine::Delegate<>& handler) override { Deinitialized.Remove(handler); }

    /* LIFECYCLE */

    /// Return whether the last start callback reported success and no stop has ended since.
    [[nodiscard]] bool IsInitialized() const override { return isInitialized; }
    /// Start the service: raise `WillInitialize`, then run `OnInitialize`. When already started, log the warning
    /// "Cannot initialize service of type '<full name>'. It's already initialized." and do nothing else (no
    /// event, no callback).
    void Initialize() override;
    /// Stop the service: raise `WillDeinitialize`, then run `OnDeinitialize`. When not started, log the warning
    /// "Cannot deinitialize service of type '<full name>'. It is not initialized.", clear the flag and raise
    /// `Deinitialized`, so a caller waiting for the stop is released.
    void Deinitialize() override;

protected:
    /// Start the service's work and call `done` with the outcome when it ends.
    virtual void OnInitialize(InitializeCallback done) = 0;
    /// Stop the service's work and call `done` when it has ended.
    virtual void OnDeinitialize(DeinitializeCallback done) = 0;

private:
    void FinishInitialization(bool success);
    void FinishDeinitialization();

    ::Engine::Event<> WillInitialize;
    ::Engine::Event<> InitializationSucceeded;
    ::Engine::Event<> InitializationFailed;
    ::Engine::Event<> WillDeinitialize;
    ::Engine::Event<> Deinitialized;

    bool isInitialized = false;
    ::Engine::Lifetime lifetime;  // the hooks' callbacks do nothing once the service is gone
};

}  // namespace Halvern
