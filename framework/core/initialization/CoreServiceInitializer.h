#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Lifetime.h"
#include "framework/core/CoreSlot.h"
#include "framework/core/reflection/Object.h"
#include "framework/core/reflection/TypeInfo.h"
#include "framework/core/services/ServiceDependency.h"

namespace Halvern {
class ICoreServiceBase;
class IAsyncCoreService;
}  // namespace Halvern

namespace Halvern::Initialization {

/// Drives one discovered service through the framework start: resolves its implementation, creates the instance,
/// binds it to its facade slot, starts and stops it, and reports each outcome to the start-up.
///
/// The handlers it adds to an asynchronous service's events leave them with the initializer and watch its lifetime
/// as well, so a late event after the start-up let go does nothing. Main thread.
class CoreServiceInitializer {
public:
    /// Told whether the service started.
    using InitializeCallback = std::function<void(bool success)>;
    /// Told that the service stopped.
    using DeinitializeCallback = std::function<void()>;

    CoreServiceInitializer() = default;
    CoreServiceInitializer(const CoreServiceInitializer&) = delete;
    CoreServiceInitializer& operator=(const CoreServiceInitializer&) = delete;
    /// Leave the service's events.
    virtual ~CoreServiceInitializer();

    /// Return the implementation type's full name, or the initializer kind's name when there is none.
    [[nodiscard]] virtual std::string ToString() const;
    /// Return the implementation type, or null when none resolved.
    [[nodiscard]] virtual const TypeInfo* ServiceType() const = 0;
    /// Return the interface that identifies the service (the implementation itself when it has none).
    [[nodiscard]] virtual const TypeInfo* ServiceIdentifyingType() const = 0;
    /// Prepare the initializer (resolve what it needs). Empty here.
    virtual void Initialize() {}
    /// Create the service when it has no instance: check first that the implementation is of the identifying
    /// kind (else pass "'{0}' is not an implementation of '{1}'. Invalid 'Services Facade Config'." to
    /// `Exceptions::Throw` and create nothing), then construct it, follow an asynchronous service's events and
    /// fill the bound slot. An error of the constructor reaches the caller.
    virtual void CreateServiceInstance();
    /// Drop the instance and empty the bound slot.
    virtual void ClearServiceInstance();

    /// Return whether an implementation type resolved.
    [[nodiscard]] bool CanCreateInstance() const { return ServiceType() != nullptr; }
    /// Return whether this service's failed start fails the framework start (identifying interface first).
    [[nodiscard]] bool FailCoreInitializationOnServiceInitializationFail() const;

    /// Start the service and report the outcome: at once when it already started (true), has no instance
    /// (false) or is synchronous (its `IsInitialized` after the call; a throw counts as a failure and is logged);
    /// through its events when asynchronous.
    void InitializeService(InitializeCallback callback);
    /// Stop the service and report when done; the started flag is cleared either way.
    void DeinitializeService(DeinitializeCallback callback);

    /// Return the created instance, or null.
    [[nodiscard]] const std::shared_ptr<Object>& ServiceInstance() const { return instance; }
    /// Return the required list as declared (none when the implementation declares none).
    [[nodiscard]] const std::optional<std::vector<ServiceDependency>>& RequiredServices() const { return required; }
    /// Return the after list as declared (none when the implementation declares none).
    [[nodiscard]] const std::optional<std::vector<ServiceDependency>>& InitializeAfterServices() const { return after; }
    /// Return whether the service's last start succeeded and it has not been stopped since.
    [[nodiscard]] bool IsServiceInitialized() const { return isServiceInitialized; }
    /// Return the facade slot the instance is bound to, or none.
    [[nodiscard]] std::optional<CoreSlot> CoreProperty() const { return coreProperty; }
    /// Bind the instance to a facade slot (none: unbound).
    void SetCoreProperty(std::optional<CoreSlot> slot) { coreProperty = slot; }

protected:
    /// Read the implementation's required and after lists from its descriptor.
    void ReadDependencyLists();
    /// Return the initializer kind's name (for `ToString` without an implementation).
    [[nodiscard]] virtual std::string KindName() const = 0;

private:
    [[nodiscard]] std::shared_ptr<ICoreServiceBase> Service() const;
    [[nodiscard]] std::shared_ptr<IAsyncCoreService> AsyncService() const;
    void FollowAsyncEvents();
    void LeaveAsyncEvents();
    void OnAsyncInitialized(bool success);
    void OnAsyncDeinitialized();

    InitializeCallback initializeCallback;
    DeinitializeCallback deinitializeCallback;
    std::shared_ptr<Object> instance;
    std::optional<CoreSlot> coreProperty;
    std::optional<std::vector<ServiceDependency>> required;
    std::optional<std::vector<ServiceDependency>> after;
    bool isServiceInitialized = false;
    ::Engine::Delegate<> onSucceeded;  // handlers on the asynchronous service's events; identity for leaving
    ::Engine::Delegate<> onFailed;
    ::Engine::Delegate<> onDeinitialized;
    ::Engine::Lifetime lifetime;
};

}  // namespace Halvern::Initialization
