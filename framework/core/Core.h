#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>

#include "engine/Event.h"
#include "engine/Scene.h"
#include "framework/core/CoreSlot.h"
#include "framework/core/engine_host/EngineNamespace.h"
#include "framework/core/reflection/Object.h"
#include "framework/core/reflection/TypeInfo.h"
#include "framework/core/reflection/TypeOf.h"

namespace Halvern {
class IActivityService;
namespace Config {
class Config;
}
namespace Data {
class IDataService;
}
namespace Engine {
class IEngineHostService;
}
namespace States {
class IStateService;
}
namespace Input {
class IInputService;
}
namespace Advertisements {
class IAdvertsService;
}
namespace Audio {
class IAudioService;
}
namespace Plugins {
class IPluginsService;
}
namespace Store {
class IStoreService;
}
namespace UI {
class IUIService;
}
namespace FilteredLoggerConfigurator {
class ILoggerConfiguratorService;
}
namespace Initialization {
class CoreInitializer;
class IRemoteConfigHandler;
}  // namespace Initialization

// The framework facade
// ====================
//
// `Core` is where the program asks for a running framework service (`GetService<T>()`) and where the framework
// start is driven. Its one-time set-up (`EnsureSetUp`) runs from the engine's after-first-scene hook (installed
// by `InstallEngineHooks`, after the thread utility's main-thread hook) or from the first accessor, whichever
// comes first, and never twice at once: it loads the configuration ("Core/config" plus the saved remote patch)
// and, when "servicesFacade/initializeCoreAutomatically" is true, starts the framework.
//
// A start (`Initialize`) creates the remote-configuration handler, discovers every registered service, orders
// the services by their declared dependencies, creates them all, then starts them one at a time (an
// asynchronous one may take frames). A stop runs them down in reverse order. Every failure of a start is logged,
// ends it with `InitializationFailed` and a false callback, and leaves the framework ready for another try,
// which reuses the services already made. Nothing escapes into the engine.
//
// The facade's slots (`CoreSlot`) hold the services whose identifying interface has a slot; the configuration
// stays set after a stop. Everything here belongs to the engine's main thread, and the facade's state is reset
// when the engine shuts down (one engine run is one launch).

/// The static facade of the framework: configuration, service slots, the framework scene, lifecycle events.
class Core {
public:
    Core() = delete;

    /// The facade's full name, as the start-up writes it in log lines.
    static constexpr std::string_view kFullName = "Halvern.Core";
    /// The load-hook order of the facade's after-first-scene hook: after the thread utility's.
    static constexpr int kLoadHookOrder = 100;

    /* SET-UP */

    /// Hook the framework into the engine that has just started: the thread utility's hooks
    /// (`ThreadUtility::InstallEngineHooks`, which record the main thread first), then the facade's set-up after
    /// the first scene has loaded. Call once per engine start, before the first frame (the engine forgets its
    /// hooks at shutdown).
    static void InstallEngineHooks();
    /// The after-first-scene hook: reads `IsInitialized`, which forces the one-time set-up.
    static void RuntimeInitializeOnLoad();
    /// Run the one-time set-up unless it ran (or runs) already; a configuration that cannot be loaded is
    /// logged and leaves the facade without one.
    static void EnsureSetUp();

    /* CONFIGURATION AND SLOTS */

    /// Return the loaded configuration; null before it loaded (or when it could not be).
    [[nodiscard]] static std::shared_ptr<::Halvern::Config::Config> Config();
    /// Set the loaded configuration (the start-up does this).
    static void SetConfig(std::shared_ptr<::Halvern::Config::Config> config);
    /// Return the service bound to a slot, or null.
    [[nodiscard]] static std::shared_ptr<Object> GetSlot(CoreSlot slot);
    /// Return the service bound to a slot as a T, or null.
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> GetSlot(CoreSlot slot)
    {
        return std::dynamic_pointer_cast<T>(GetSlot(slot));
    }
    /// Bind a service to a slot (null empties it).
    static void SetSlot(CoreSlot slot, std::shared_ptr<Object> service);
    /// Return the slot whose interface is `identifyingType`, or none.
    [[nodiscard]] static std::optional<CoreSlot> SlotOf(const TypeInfo& identifyingType);
    /// Return the data service, or null (none runs in this program).
    [[nodiscard]] static std::shared_ptr<::Halvern::Data::IDataService> Data();
    /// Return the engine host service, or null.
    [[nodiscard]] static std::shared_ptr<::Halvern::Engine::IEngineHostService> EngineHost();
    /// Return the activity service, or null.
    [[nodiscard]] static std::shared_ptr<::Halvern::IActivityService> Activity();
    /// Return the state service, or null (none runs in this program).
    [[nodiscard]] static std::shared_ptr<::Halvern::States::IStateService> States();
    /// Return the input service, or null.
    [[nodiscard]] static std::shared_ptr<::Halvern::Input::IInputService> Input();
    /// Return the adverts service, or null (none runs in this program).
    [[nodiscard]] static std::shared_ptr<::Halvern::Advertisements::IAdvertsService> Adverts();
    /// Return the audio service, or null (none runs in this program).
    [[nodiscard]] static std::shared_ptr<::Halvern::Audio::IAudioService> Audio();
    /// Return the plugins service, or null (none runs in this program).
    [[nodiscard]] static std::shared_ptr<::Halvern::Plugins::IPluginsService> Plugins();
    /// Return the store service, or null (none runs in this program).
    [[nodiscard]] static std::shared_ptr<::Halvern::Store::IStoreService> Store();
    /// Return the window service, or null (none runs in this program).
    [[nodiscard]] static std::shared_ptr<::Halvern::UI::IUIService> UI();
    /// Return the logger configurator service, or null.
    [[nodiscard]] static std::shared_ptr<::Halvern::FilteredLoggerConfigurator::ILoggerConfiguratorService>
    LoggerConfigurator();
    /// Return the remote-configuration handler of the current start, or null.
    [[nodiscard]] static std::shared_ptr<Initialization::IRemoteConfigHandler> RemoteConfigHandler();
    /// Set the remote-configuration handler (the start-up does this).
    static void SetRemoteConfigHandler(std::shared_ptr<Initialization::IRemoteConfigHandler> handler);
    /// Return the framework's runtime scene "Core", creating it when the one held is no longer loaded.
    [[nodiscard]] static ::Engine::Scene Scene();

    /* SERVICES */

    /// Return the created instance of the first service, in start order, whose implementation is a T (started or
    /// not: during the start a caller may get one that has not started yet); null when none matches or no
    /// service list exists.
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> GetService()
    {
        return std::dynamic_pointer_cast<T>(GetService(TypeOf<T>()));
    }
    /// Same as `GetService`.
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> GetModule()
    {
        return GetService<T>();
    }
    /// Return the created instance of the first service whose implementation is assignable to `type`, or null.
    [[nodiscard]] static std::shared_ptr<Object> GetService(const TypeInfo& type);

    /* LIFECYCLE */

    /// Start the framework; `callback` (when given) is told the outcome. Nothing happens, and the callback is not
    /// called, while the framework is initialized or initializing.
    static void Initialize(std::function<void(bool success)> callback = {});
    /// Stop the framework and drop its services: the state service shuts down first (when there is one), the
    /// framework scene's objects are destroyed, then the services stop in reverse order.
    static void Deinitialize(std::function<void()> callback = {});
    /// Stop the framework's services in reverse order, dropping them only with `clearServiceInstances`; a later
    /// start reuses kept ones.
    static void ShutDown(bool clearServiceInstances, std::function<void()> callback = {});
    /// Route the device's back request: to the focused window when it handles it, else to the state service,
    /// else hide the focused window; nothing without either service.
    static void RequestBack();

    /// Return whether the last start succeeded and no stop has ended since.
    [[nodiscard]] static bool IsInitialized();
    /// Return whether a start is running.
    [[nodiscard]] static bool IsInitializing();
    /// Return whether a stop (or a shut-down) is running.
    [[nodiscard]] static bool IsDeinitializing() { return isDeinitializing; }
    /// Return whether a shut-down is running.
    [[nodiscard]] static bool IsShuttingDown() { return isShuttingDown; }

    static inline ::Engine::Event<> WillInitialize;           ///< Raised as a start begins.
    static inline ::Engine::Event<> InitializationSucceeded;  ///< Raised when a start succeeded.
    static inline ::Engine::Event<> InitializationFailed;     ///< Raised when a start failed.
    static inline ::Engine::Event<> WillDeinitialize;         ///< Raised as a stop begins.
    static inline ::Engine::Event<> Deinitialized;            ///< Raised when a stop has ended.

private:
    static Initialization::CoreInitializer& Initializer();
    static void ResetForNextLaunch();

    static inline bool isDeinitializing = false;
    static inline bool isShuttingDown = false;
};

}  // namespace Halvern
