#pragma once

#include <functional>
#include <string>

#include "engine/Event.h"
#include "framework/core/initialization/IRemoteConfigHandler.h"
#include "framework/core/reflection/Object.h"

namespace Halvern::Initialization {

/// The default remote-configuration handler: patches through the plugins service. Not awaitable.
///
/// It follows the framework start when "PluginsRemoteHandlerConfig/coreDiffKey" is set; once the start has
/// succeeded it looks for the plugins service. This program ships no plugins service, and the plugins interface
/// offers no remote parameters, so this handler never applies a patch: the shipped configuration names
/// `FirebaseRemoteConfigHandler` instead. Main thread.
class PluginsRemoteConfigHandler : public Object, public IRemoteConfigHandler {
    HALVERN_OBJECT(PluginsRemoteConfigHandler)

    PluginsRemoteConfigHandler();
    PluginsRemoteConfigHandler(const PluginsRemoteConfigHandler&) = delete;
    PluginsRemoteConfigHandler& operator=(const PluginsRemoteConfigHandler&) = delete;
    /// Leave the facade's event.
    ~PluginsRemoteConfigHandler() override;

    /// Return false: the start never waits for this handler.
    [[nodiscard]] bool IsAwaitable() const override { return false; }
    /// Read the diff key and, when it is set, follow the framework start; call `configDownloaded` when given.
    void Initialize(std::function<void()> configDownloaded) override;
    /// Stop following the framework start; call `done` when given.
    void Deinitialize(std::function<void()> done) override;

    /// Return the diff key read by `Initialize`.
    [[nodiscard]] const std::string& CoreDiffKey() const { return coreDiffKey; }

private:
    void OnCoreInitialized();

    std::string coreDiffKey;
    ::Engine::Delegate<> coreInitialized;  // identity for leaving `Core::InitializationSucceeded`
};

}  // namespace Halvern::Initialization
