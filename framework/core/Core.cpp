/*
 * Backs a static facade over one process-wide record of configuration, service slots, initializer
 * and scene. Getters such as Config, GetService and IsInitialized first run a one-time set-up,
 * which reads the local configuration and starts the services unless its node turns that off; the
 * setters only store. The initializer does the starting and stopping, and the functions here add
 * guarded events, state start-up and shut-down, and callbacks around it. When set-up happened
 * during an engine run, the shutdown of that run resets the record, flags and event handlers, so
 * the next run sets up afresh.
 */
#include "framework/core/Core.h"

#include <array>
#include <exception>
#include <utility>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "framework/core/Log.h"
#include "framework/core/activity/IActivityService.h"
#include "framework/core/config/Config.h"
#include "framework/core/config/ServicesFacadeConfigNode.h"
#include "framework/core/engine_host/IEngineHostService.h"
#include "framework/core/initialization/CoreInitializer.h"
#include "framework/core/initialization/IRemoteConfigHandler.h"
#include "framework/core/input/IInputService.h"
#include "framework/core/logger_configurator/ILoggerConfiguratorService.h"
#include "framework/core/reflection/ReflectionUtility.h"
#include "framework/core/services/IAdvertsService.h"
#include "framework/core/services/IAudioService.h"
#include "framework/core/services/IBackRequestHandler.h"
#include "framework/core/services/IDataService.h"
#include "framework/core/services/IPluginsService.h"
#include "framework/core/services/IStateService.h"
#include "framework/core/services/IStoreService.h"
#include "framework/core/services/IUIService.h"
#include "framework/core/threading/ThreadUtility.h"

namespace Halvern {

namespace {

// Relies on LoggerConfigurator being the last enumerator. The names below must follow the order of
// CoreSlot, because SlotOf turns an index in the table straight into a slot.
constexpr std::size_t kSlotCount = static_cast<std::size_t>(CoreSlot::LoggerConfigurator) + 1;

// The interface of each slot, by full name: the assets and localization interfaces belong to a library above
// this one, so every slot is resolved through the registry.
constexpr std::array<std::string_view, kSlotCount> kSlotInterfaces = {
    "Halvern.Data.IDataService",
    "Halvern.Engine.IEngineHostService",
    "Halvern.IActivityService",
    "Halvern.States.IStateService",
    "Halvern.Input.IInputService",
    "Halvern.Assets.IAssetsService",
    "Halvern.Advertisements.IAdvertsService",
    "Halvern.Audio.IAudioService",
    "Halvern.Localization.ILocalizationService",
    "Halvern.Plugins.IPluginsService",
    "Halvern.Store.IStoreService",
    "Halvern.UI.IUIService",
    "Halvern.FilteredLoggerConfigurator.ILoggerConfiguratorService",
};

// ResetForNextLaunch replaces this as a whole, so a field added here is reset with the rest.
// Static members of Core are not covered and need their own reset there.
struct FacadeState {
    std::unique_ptr<Initialization::CoreInitializer> initializer;
    std::shared_ptr<::Halvern::Config::Config> config;
    std::array<std::shared_ptr<Object>, kSlotCount> slots;
    std::shared_ptr<Initialization::IRemoteConfigHandler> remoteConfigHandler;
    ::Engine::Scene scene;
    bool setUp = false;  // the one-time set-up ran or runs
};

FacadeState& Facade()
{
    static FacadeState state;
    return state;
}

// A handler of the facade's events must not break the start or stop that raises it.
void RaiseGuarded(const ::Engine::Event<>& event, const char* name)
{
    try {
        event.Raise();
    } catch (const std::exception& error) {
        HALVERN_LOG.ErrorFormat("A handler of Core.{0} failed: {1}", name, error.what());
    }
}

}  // namespace

/* SET-UP */

void Core::InstallEngineHooks()
{
    Utility::ThreadUtility::InstallEngineHooks();  // the main thread is known before the set-up runs
    ::Engine::AddLoadHook(
        ::Engine::LoadHook::AfterFirstScene, [] { RuntimeInitializeOnLoad(); }, kLoadHookOrder);
}

void Core::RuntimeInitializeOnLoad()
{
    // Called for its side effect: the query runs EnsureSetUp, and the answer is not needed.
    static_cast<void>(IsInitialized());
}

// Runs once per launch, from whichever entry point is used first. It makes the initializer, loads
// the local configuration and may start the services.
void Core::EnsureSetUp()
{
    FacadeState& state = Facade();
    if (state.setUp) return;  // done, or running further up this very call stack
    // Set before the work, because the steps below come back here: Initialize, for one, calls
    // EnsureSetUp first and would otherwise recurse without end.
    state.setUp = true;
    // The record is a function-local static that outlives an engine run, so it has to be reset by
    // hook.
    if (::Engine::IsRunning()) ::Engine::OnShutdown([] { ResetForNextLaunch(); });
    // Made outside the try, so an exception from its construction reaches the caller and does not
    // count as an unreadable configuration.
    Initializer();
    bool startAutomatically = true;  // the node's default, also when the configuration cannot be read
    try {
        Initializer().InitializeLocalConfig();
        using Node = ::Halvern::Config::ServicesFacadeConfigNode;
        // Without a configuration or without the node, the default above stands and the services
        // start.
        if (state.config) {
            if (const auto node = state.config->GetConfigNode<Node>(Node::kKey))
                startAutomatically = node->initializeCoreAutomatically;
        }
    } catch (const std::exception&) {
        // Logged by the loader; the start below reports the failure through the facade's events.
    }
    if (startAutomatically) Initialize();
}

// Clears setUp along with the record, so the next access sets everything up again. The events are
// cleared so that handlers from the ended run are not called in the next one.
void Core::ResetForNextLaunch()
{
    Facade() = FacadeState();
    isDeinitializing = false;
    isShuttingDown = false;
    WillInitialize.Clear();
    InitializationSucceeded.Clear();
    InitializationFailed.Clear();
    WillDeinitialize.Clear();
    Deinitialized.Clear();
}

Initialization::CoreInitializer& Core::Initializer()
{
    FacadeState& state = Facade();
    if (!state.initializer) state.initializer = std::make_unique<Initialization::CoreInitializer>();
    return *state.initializer;
}

/* CONFIGURATION AND SLOTS */

std::shared_ptr<::Halvern::Config::Config> Core::Config()
{
    EnsureSetUp();
    return Facade().config;
}

// Does not run the set-up, unlike Config. EnsureSetUp reads the stored value after
// InitializeLocalConfig, so a configuration set earlier is used unless that call replaces it.
void Core::SetConfig(std::shared_ptr<::Halvern::Config::Config> config)
{
    Facade().config = std::move(config);
}

// The result is null while nothing is stored in the slot, so callers test it, as RequestBack does.
std::shared_ptr<Object> Core::GetSlot(CoreSlot slot)
{
    EnsureSetUp();
    return Facade().slots[static_cast<std::size_t>(slot)];
}

void Core::SetSlot(CoreSlot slot, std::shared_ptr<Object> service)
{
    Facade().slots[static_cast<std::size_t>(slot)] = std::move(service);
}

// Compares type descriptors by address, looking each name up at call time. A type that is not one
// of the slot interfaces gives nullopt.
std::optional<CoreSlot> Core::SlotOf(const TypeInfo& identifyingType)
{
    for (std::size_t i = 0; i < kSlotCount; ++i) {
        if (Utility::ReflectionUtility::GetType(kSlotInterfaces[i]) == &identifyingType)
            return static_cast<CoreSlot>(i);
    }
    return std::nullopt;
}

// This and the typed accessors below pair an interface with its slot; the pair must agree with the
// entry for that slot in kSlotInterfaces.
std::shared_ptr<::Halvern::Data::IDataService> Core::Data()
{
    return GetSlot<::Halvern::Data::IDataService>(CoreSlot::Data);
}

std::shared_ptr<::Halvern::Engine::IEngineHostService> Core::EngineHost()
{
    return GetSlot<::Halvern::Engine::IEngineHostService>(CoreSlot::EngineHost);
}

std::shared_ptr<::Halvern::IActivityService> Core::Activity()
{
    return GetSlot<::Halvern::IActivityService>(CoreSlot::Activity);
}

std::shared_ptr<::Halvern::States::IStateService> Core::States()
{
    return GetSlot<::Halvern::States::IStateService>(CoreSlot::States);
}

std::shared_ptr<::Halvern::Input::IInputService> Core::Input()
{
    return GetSlot<::Halvern::Input::IInputService>(CoreSlot::Input);
}

std::shared_ptr<::Halvern::Advertisements::IAdvertsService> Core::Adverts()
{
    return GetSlot<::Halvern::Advertisements::IAdvertsService>(CoreSlot::Adverts);
}

std::shared_ptr<::Halvern::Audio::IAudioService> Core::Audio()
{
    return GetSlot<::Halvern::Audio::IAudioService>(CoreSlot::Audio);
}

std::shared_ptr<::Halvern::Plugins::IPluginsService> Core::Plugins()
{
    return GetSlot<::Halvern::Plugins::IPluginsService>(CoreSlot::Plugins);
}

std::shared_ptr<::Halvern::Store::IStoreService> Core::Store()
{
    return GetSlot<::Halvern::Store::IStoreService>(CoreSlot::Store);
}

std::shared_ptr<::Halvern::UI::IUIService> Core::UI()
{
    return GetSlot<::Halvern::UI::IUIService>(CoreSlot::UI);
}

std::shared_ptr<::Halvern::FilteredLoggerConfigurator::ILoggerConfiguratorService> Core::LoggerConfigurator()
{
    return GetSlot<::Halvern::FilteredLoggerConfigurator::ILoggerConfiguratorService>(CoreSlot::LoggerConfigurator);
}

std::shared_ptr<Initialization::IRemoteConfigHandler> Core::RemoteConfigHandler()
{
    EnsureSetUp();
    return Facade().remoteConfigHandler;
}

void Core::SetRemoteConfigHandler(std::shared_ptr<Initialization::IRemoteConfigHandler> handler)
{
    Facade().remoteConfigHandler = std::move(handler);
}

::Engine::Scene Core::Scene()
{
    FacadeState& state = Facade();
    // The cached handle can go stale when the scene is unloaded, so it is checked on each call.
    if (!state.scene.IsValid() || !state.scene.isLoaded()) {
        ::Engine::Scene existing = ::Engine::SceneManager::GetSceneByName("Core");
        // An existing scene of this name is taken over before a new one is created.
        state.scene = existing.IsValid() ? existing : ::Engine::SceneManager::CreateScene("Core");
    }
    return state.scene;
}

/* SERVICES */

std::shared_ptr<Object> Core::GetService(const TypeInfo& type)
{
    EnsureSetUp();
    return Initializer().GetService(type);
}

/* LIFECYCLE */

bool Core::IsInitialized()
{
    EnsureSetUp();
    return Initializer().IsInitialized();
}

bool Core::IsInitializing()
{
    EnsureSetUp();
    return Initializer().IsInitializing();
}

// Raises WillInitialize, then hands over to the initializer. Its completion starts the states,
// raises the matching event and runs the callback, in that order.
void Core::Initialize(std::function<void(bool success)> callback)
{
    EnsureSetUp();
    Initialization::CoreInitializer& initializer = Initializer();
    // The callback runs only for a start made by this call. A start already done or under way,
    // including one that EnsureSetUp has just made, ends the call here without events.
    if (initializer.IsInitialized() || initializer.IsInitializing()) return;
    RaiseGuarded(WillInitialize, "WillInitialize");
    initializer.Initialize([callback = std::move(callback)](bool success) {
        if (success) {
            // Before the event, so handlers of InitializationSucceeded find the states already
            // started.
            if (const auto states = States()) states->StartUp();
            RaiseGuarded(InitializationSucceeded, "InitializationSucceeded");
        } else {
            RaiseGuarded(InitializationFailed, "InitializationFailed");
        }
        if (callback) callback(success);
    });
}

// Stops in stages: the event, the state service's shut-down, the facade scene's objects, then the
// services. The flag is set after WillDeinitialize has been raised.
void Core::Deinitialize(std::function<void()> callback)
{
    EnsureSetUp();
    RaiseGuarded(WillDeinitialize, "WillDeinitialize");
    isDeinitializing = true;
    // Packed into a function so that the state service can run it when its own shut-down is done.
    // It owns the callback, because it may run after this call has returned.
    auto stopServices = [callback = std::move(callback)] {
        FacadeState& state = Facade();
        // Uses the stored handle and not Scene(), which would create a scene just to empty it.
        if (state.scene.IsValid()) {
            for (::Engine::GameObject* root : state.scene.GetRootGameObjects())
                ::Engine::Destroy(*root);
        }
        // The true asks for what ShutDown leaves to its caller through clearServiceInstances.
        Initializer().Deinitialize(true, [callback] {
            // Cleared before the event, so handlers of Deinitialized and the callback see the stop
            // as finished.
            isDeinitializing = false;
            RaiseGuarded(Deinitialized, "Deinitialized");
            if (callback) callback();
        });
    };
    if (const auto states = States()) {
        states->ShutDown(std::move(stopServices));
    } else {
        // Without a state service there is nothing to wait for, so the rest follows at once.
        stopServices();
    }
}

// A shorter stop than Deinitialize: it goes straight to the initializer, without shutting down the
// states or destroying the scene's objects.
void Core::ShutDown(bool clearServiceInstances, std::function<void()> callback)
{
    EnsureSetUp();
    // Set ahead of the event, unlike isDeinitializing, so handlers of WillDeinitialize run with
    // this flag already true.
    isShuttingDown = true;
    RaiseGuarded(WillDeinitialize, "WillDeinitialize");
    isDeinitializing = true;
    Initializer().Deinitialize(clearServiceInstances, [callback = std::move(callback)] {
        isShuttingDown = false;
        isDeinitializing = false;
        RaiseGuarded(Deinitialized, "Deinitialized");
        if (callback) callback();
    });
}

// Offers the request to one receiver: the focused window if it handles back requests, else the
// state service, else the UI service, which hides the focused window.
void Core::RequestBack()
{
    const auto ui = UI();
    if (ui) {
        // The cast gives null both when no window has focus and when the focused one does not
        // implement the interface; either way the request moves on.
        if (auto* handler = dynamic_cast<UI::IBackRequestHandler*>(ui->FocusedWindow())) {
            handler->ProcessBackRequest();
            return;
        }
    }
    if (const auto states = States()) {
        // With a state service present, a focused window that is no handler is not hidden from
        // here; the decision is left to the states.
        states->ProcessBackRequest();
    } else if (ui) {
        ui->HideCurrentFocusedWindow();
    }
}

}  // namespace Halvern
