#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Lifetime.h"
#include "framework/core/initialization/CoreServiceInitializer.h"

namespace Halvern::Config {
class Config;
class ServicesFacadeConfigNode;
}  // namespace Halvern::Config

namespace Halvern::Initialization {

class IRemoteConfigHandler;

/// Runs the framework start and stop behind `Core`: loads the configuration, creates the remote-configuration
/// handler, discovers, orders, creates and starts the services one at a time, and stops them in reverse.
///
/// Every way a start can fail (a corrupt configuration, a handler that cannot be made or started, an unmet
/// required list, a dependency cycle, a fatal service failing) is logged, clears `IsInitializing` and reports
/// false; the service list survives a failed start and `ShutDown(false)`, so the next start reuses the
/// services made already and restarts each, while services that are still started report success at once.
/// Main thread.
class CoreInitializer {
public:
    /// Told whether the start succeeded.
    using InitializeCallback = std::function<void(bool success)>;
    /// Told that the stop has ended.
    using DeinitializeCallback = std::function<void()>;

    CoreInitializer();
    CoreInitializer(const CoreInitializer&) = delete;
    CoreInitializer& operator=(const CoreInitializer&) = delete;
    ~CoreInitializer();

    /// Start the framework and report the outcome. Refused with a warning (and no callback) while initialized
    /// or initializing.
    void Initialize(InitializeCallback callback);
    /// Load the configuration into the facade unless loaded; a corrupt one raises (after being logged).
    void InitializeLocalConfig();
    /// Stop the framework and drop the services.
    void Deinitialize(DeinitializeCallback callback);
    /// Stop the framework; drop the services only with `clearServiceInstances`.
    void Deinitialize(bool clearServiceInstances, DeinitializeCallback callback);
    /// Return the created instance of the first service whose implementation is assignable to `type`, or null.
    [[nodiscard]] std::shared_ptr<Object> GetService(const TypeInfo& type) const;

    /// Return whether the last start succeeded and no stop has ended since.
    [[nodiscard]] bool IsInitialized() const { return isInitialized; }
    /// Return whether a start is running.
    [[nodiscard]] bool IsInitializing() const { return isInitializing; }
    /// Return whether a stop is running.
    [[nodiscard]] bool IsDeinitializing() const { return isDeinitializing; }
    /// Return the configuration of the current start, or null.
    [[nodiscard]] const std::shared_ptr<::Halvern::Config::Config>& Config() const { return config; }
    /// Return the services in start order (empty before the first start and after a full stop).
    [[nodiscard]] const std::vector<std::shared_ptr<CoreServiceInitializer>>& ServiceInitializers() const
    {
        return coreServiceInitializers;
    }

private:
    void CreateRemoteConfigHandler();
    void InitializeServices();
    bool BuildServiceList();
    void InitializeSequential();
    void OnServiceInitialized(std::size_t index, bool success);
    void OnInitializationFinished(bool result);
    void Fail(const std::string& message);
    void DeinitializeService(std::size_t remaining);
    void FinishDeinitialization();
    [[nodiscard]] std::shared_ptr<::Halvern::Config::ServicesFacadeConfigNode> ServicesFacadeConfigNode();

    std::shared_ptr<IRemoteConfigHandler> remoteConfigHandler;
    std::vector<std::shared_ptr<CoreServiceInitializer>> coreServiceInitializers;
    InitializeCallback initializationCallback;
    DeinitializeCallback deinitializationCallback;
    std::size_t currentlyInitializedServiceIndex = 0;
    std::shared_ptr<::Halvern::Config::ServicesFacadeConfigNode> servicesFacadeConfigNode;
    std::shared_ptr<::Halvern::Config::Config> config;
    bool clearOnDeinitialize = true;
    bool isInitialized = false;
    bool isInitializing = false;
    bool isDeinitializing = false;
    ::Engine::Lifetime lifetime;  // the callbacks of the handler and the services do nothing once we are gone
};

}  // namespace Halvern::Initialization
