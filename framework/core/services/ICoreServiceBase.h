#pragma once

namespace Halvern {

/// The contract of every framework service: started once and stopped once by the framework start-up, in the order
/// its declarations give (see `ServiceDeclarations`).
///
/// A service implementation derives from `CoreService` or `AsyncCoreService`, which keep the bookkeeping. One may
/// implement this interface directly; it then reports a failed start by leaving `IsInitialized` false when
/// `Initialize` returns. The interfaces of the service contracts are inherited virtually, so that an implementation
/// meets its identifying interface and its base class in one `ICoreServiceBase`. Main thread.
class ICoreServiceBase {
public:
    virtual ~ICoreServiceBase() = default;

    /// Return whether the service has started and not stopped since.
    [[nodiscard]] virtual bool IsInitialized() const = 0;
    /// Start the service.
    virtual void Initialize() = 0;
    /// Stop the service.
    virtual void Deinitialize() = 0;
};

/// The older name of the service contract.
using ICoreModuleBase = ICoreServiceBase;

}  // namespace Halvern
