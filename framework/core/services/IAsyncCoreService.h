#pragma once

#include "engine/Event.h"
#include "framework/core/services/ICoreService.h"

namespace Halvern {

/// A framework service whose start and stop finish later than the call: it tells the outcome through its events.
///
/// Handlers are delegates, so a subscriber leaves with the very handler it added (identity by pointer). A start
/// raises `WillInitialize`, then `InitializationSucceeded` or `InitializationFailed` when it ends; a stop raises
/// `WillDeinitialize`, then `Deinitialized`. Main thread.
class IAsyncCoreService : public virtual ICoreService {
public:
    /// Add a handler of `WillInitialize`, raised as a start begins.
    virtual void AddWillInitialize(const ::Engine::Delegate<>& handler) = 0;
    /// Remove the latest addition of a `WillInitialize` handler.
    virtual void RemoveWillInitialize(const ::Engine::Delegate<>& handler) = 0;
    /// Add a handler of `InitializationSucceeded`, raised when a start ends well.
    virtual void AddInitializationSucceeded(const ::Engine::Delegate<>& handler) = 0;
    /// Remove the latest addition of an `InitializationSucceeded` handler.
    virtual void RemoveInitializationSucceeded(const ::Engine::Delegate<>& handler) = 0;
    /// Add a handler of `InitializationFailed`, raised when a start fails.
    virtual void AddInitializationFailed(const ::Engine::Delegate<>& handler) = 0;
    /// Remove the latest addition of an `InitializationFailed` handler.
    virtual void RemoveInitializationFailed(const ::Engine::Delegate<>& handler) = 0;
    /// Add a handler of `WillDeinitialize`, raised as a stop begins.
    virtual void AddWillDeinitialize(const ::Engine::Delegate<>& handler) = 0;
    /// Remove the latest addition of a `WillDeinitialize` handler.
    virtual void RemoveWillDeinitialize(const ::Engine::Delegate<>& handler) = 0;
    /// Add a handler of `Deinitialized`, raised when a stop has ended (also after a stop of a service that had not
    /// started, so a waiting caller is released).
    virtual void AddDeinitialized(const ::Engine::Delegate<>& handler) = 0;
    /// Remove the latest addition of a `Deinitialized` handler.
    virtual void RemoveDeinitialized(const ::Engine::Delegate<>& handler) = 0;
};

/// The older name of the asynchronous service contract.
using IAsyncCoreModule = IAsyncCoreService;

}  // namespace Halvern
