#pragma once

#include <functional>

namespace Halvern::Initialization {

/// Connects a source of configuration patches to the framework start.
///
/// The start creates the handler named by "servicesFacade/remoteConfigHandlerTypeName". An awaitable handler
/// may hold the start back until its first patch has been applied (with "waitForRemoteConfig"): the start then
/// continues only when `Initialize`'s callback runs, which it always does, with or without a patch. Main thread.
class IRemoteConfigHandler {
public:
    virtual ~IRemoteConfigHandler() = default;

    /// Return whether the start may wait for this handler's first patch.
    [[nodiscard]] virtual bool IsAwaitable() const = 0;
    /// Start listening for patches; call `configDownloaded` (when given) once the first outcome is known, or at
    /// once when there is nothing to wait for.
    virtual void Initialize(std::function<void()> configDownloaded) = 0;
    /// Stop listening; call `done` (when given) when finished.
    virtual void Deinitialize(std::function<void()> done) = 0;
};

}  // namespace Halvern::Initialization
