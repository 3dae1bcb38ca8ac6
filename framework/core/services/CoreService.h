#pragma once

#include "framework/core/reflection/Object.h"
#include "framework/core/services/ICoreService.h"

namespace Halvern {

/// Base of a synchronous framework service: keeps `IsInitialized` and refuses a second start or a stop without a
/// start, so a subclass only writes its two hooks.
///
/// A subclass reports a failed start by throwing from `OnInitialize`: `IsInitialized` then stays false and the
/// error reaches the start-up, which records the failure. Main thread.
class CoreService : public Object, public virtual ICoreService {
    HALVERN_OBJECT(CoreService)

    CoreService() = default;
    CoreService(const CoreService&) = delete;
    CoreService& operator=(const CoreService&) = delete;
    ~CoreService() override = default;

    /// Return whether the service has started and not stopped since.
    [[nodiscard]] bool IsInitialized() const override { return isInitialized; }
    /// Start the service: run `OnInitialize`, then mark it started. When already started, log the warning
    /// "Cannot initialize service of type '<full name>'. It's already initialized." and do nothing else. An
    /// error thrown by the hook reaches the caller and leaves the service not started.
    void Initialize() override;
    /// Stop the service: run `OnDeinitialize`, then mark it stopped. When not started, log the warning "Cannot
    /// deinitialize service of type '<full name>'. It is not initialized." and do nothing else. An error thrown by the
    /// hook reaches the caller; the service counts as stopped.
    void Deinitialize() override;

protected:
    /// Start the service's work; throw to report a failed start.
    virtual void OnInitialize() = 0;
    /// Stop the service's work.
    virtual void OnDeinitialize() = 0;

private:
    bool isInitialized = false;
};

}  // namespace Halvern
