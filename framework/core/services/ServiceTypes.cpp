/*
 * Fills the given registrar with descriptors for the service contracts, their base classes, the
 * configurable service interfaces and a few related types. The contracts come first; then
 * AddConfigurable gives each service interface the same set of declarations, differing in name,
 * key, default and fatal flag. ServiceDeclarations reads those attributes back from the
 * descriptors. Default implementations are given as text, so this code needs none of their
 * headers.
 */
#include "framework/core/services/ServiceTypes.h"

#include "framework/core/activity/IActivityService.h"
#include "framework/core/engine_host/IEngineHostService.h"
#include "framework/core/input/IInputService.h"
#include "framework/core/logger_configurator/ILoggerConfiguratorService.h"
#include "framework/core/reflection/FormerlyKnownAsAttribute.h"
#include "framework/core/reflection/TypeRegistrar.h"
#include "framework/core/services/AsyncCoreModule.h"
#include "framework/core/services/AsyncCoreService.h"
#include "framework/core/services/CoreModule.h"
#include "framework/core/services/CoreService.h"
#include "framework/core/services/FacebookLoginResult.h"
#include "framework/core/services/IAdvertsService.h"
#include "framework/core/services/IAsyncCoreService.h"
#include "framework/core/services/IAudioService.h"
#include "framework/core/services/IBackRequestHandler.h"
#include "framework/core/services/ICoreService.h"
#include "framework/core/services/ICoreServiceBase.h"
#include "framework/core/services/IDataService.h"
#include "framework/core/services/IDateTimeProviderService.h"
#include "framework/core/services/IPluginsService.h"
#include "framework/core/services/IStateService.h"
#include "framework/core/services/IStoreService.h"
#include "framework/core/services/IUIService.h"
#include "framework/core/services/Push.h"
#include "framework/core/services/ServiceIdentifyingTypeAttribute.h"
#include "framework/core/services/ServiceInitializationConfigurationAttribute.h"
#include "framework/core/services/ServiceTypeKeyAttribute.h"

namespace Halvern {

namespace {

// Every configurable interface reads its implementation's name under this node.
constexpr const char* kServicesConfig = "servicesFacade/servicesConfig/";

// Declare a configurable identifying interface: its type key under the services node, its default implementation
// (empty: none) and whether its failure fails the framework start.
template <class I>
void AddConfigurable(TypeRegistrar& types, std::string fullName, const std::string& key, std::string defaultType,
                     bool fatal)
{
    // The key "activityModuleType" becomes "servicesFacade/servicesConfig/activityModuleType"; the
    // concatenation works because key is a std::string, not a second character pointer. The fatal
    // flag is attached even when false, so FailsCoreInitialization stops at the interface and does
    // not consult the implementation's own flag. The word "template" is required before Interface
    // because the builder expression depends on I.
    types.Add<I>(std::move(fullName))
        .template Interface<ICoreService>()
        .Attribute(ServiceIdentifyingTypeAttribute())
        .Attribute(ServiceTypeKeyAttribute(kServicesConfig + key, std::move(defaultType)))
        .Attribute(ServiceInitializationConfigurationAttribute(fatal));
}

}  // namespace

void RegisterServiceTypes(TypeRegistrar& types)
{
    // The contracts, with the older module names kept resolvable for stored text.
    types.Add<ICoreServiceBase>("Halvern.ICoreServiceBase")
        .Attribute(FormerlyKnownAsAttribute("Halvern.ICoreModuleBase, halvern_core"));
    // ICoreModule is only a C++ alias of this type and gets no descriptor of its own, so the older
    // name has to be attached here as text.
    types.Add<ICoreService>("Halvern.ICoreService")
        .Interface<ICoreServiceBase>()
        .Attribute(FormerlyKnownAsAttribute("Halvern.ICoreModule, halvern_core"));
    types.Add<IAsyncCoreService>("Halvern.IAsyncCoreService")
        .Interface<ICoreService>()
        .Attribute(FormerlyKnownAsAttribute("Halvern.IAsyncCoreModule, halvern_core"));
    // The base classes get no identifying attribute, so IsIdentifyingType is false for them.
    // CoreModule and AsyncCoreModule are registered as types of their own with a base, unlike the
    // older contract names above, which are attributes.
    types.Add<CoreService>("Halvern.CoreService").Interface<ICoreService>();
    types.Add<CoreModule>("Halvern.CoreModule").Base<CoreService>();
    types.Add<AsyncCoreService>("Halvern.AsyncCoreService").Interface<IAsyncCoreService>();
    types.Add<AsyncCoreModule>("Halvern.AsyncCoreModule").Base<AsyncCoreService>();

    // Configurable interfaces, in the order the start-up meets them.
    AddConfigurable<IActivityService>(types, "Halvern.IActivityService", "activityModuleType",
                                      "Halvern.ActivityService", true);
    // The empty default means that no implementation is named unless the configuration names one,
    // and the false flag keeps a failed start from failing the framework.
    AddConfigurable<IDateTimeProviderService>(types, "Halvern.IDateTimeProviderService", "dateTimeServiceType", "",
                                              false);
    // The flag sits on the interface, so it holds for whichever implementation the configuration
    // selects, not just for the default one.
    AddConfigurable<Store::IStoreService>(types, "Halvern.Store.IStoreService", "storeServiceType",
                                          "Halvern.Store.StoreService", true);
    AddConfigurable<States::IStateService>(types, "Halvern.States.IStateService", "stateServiceType",
                                           "Halvern.States.StateService", true);
    // Key endings vary between "ModuleType" and "ServiceType"; they are configuration paths, so
    // making them uniform here would stop existing configuration entries from being found.
    AddConfigurable<UI::IUIService>(types, "Halvern.UI.IUIService", "uiModuleType", "Halvern.UI.UIService", true);
    // Inside this namespace, Engine means Halvern::Engine; the separate global namespace has to be
    // written ::Engine.
    AddConfigurable<Engine::IEngineHostService>(types, "Halvern.Engine.IEngineHostService", "engineHostServiceType",
                                                "Halvern.Engine.EngineHostService", true);
    AddConfigurable<FilteredLoggerConfigurator::ILoggerConfiguratorService>(
        types, "Halvern.FilteredLoggerConfigurator.ILoggerConfiguratorService", "loggerConfiguratorServiceType",
        "Halvern.FilteredLoggerConfigurator.LoggerConfiguratorService", true);
    AddConfigurable<Input::IInputService>(types, "Halvern.Input.IInputService", "inputServiceType",
                                          "Halvern.Input.InputService", true);
    AddConfigurable<Audio::IAudioService>(types, "Halvern.Audio.IAudioService", "audioServiceType",
                                          "Halvern.Audio.AudioService", true);
    AddConfigurable<Advertisements::IAdvertsService>(types, "Halvern.Advertisements.IAdvertsService",
                                                     "advertsServiceType", "Halvern.Advertisements.AdvertsService",
                                                     true);
    // Because the interface itself says false, an implementation that declares its own failure
    // fatal would still not fail the framework start.
    AddConfigurable<Plugins::IPluginsService>(types, "Halvern.Plugins.IPluginsService", "pluginsServiceType",
                                              "Halvern.TestPlugins.TestPluginsService", false);
    AddConfigurable<Data::IDataService>(types, "Halvern.Data.IDataService", "dataServiceType",
                                        "Halvern.Data.DataService", true);

    // Registered without ICoreService or a type key: this is an interface for windows, not a
    // service that the start-up should discover.
    types.Add<UI::IBackRequestHandler>("Halvern.UI.IBackRequestHandler");
    types.Add<Plugins::FacebookLoginResult>("Halvern.Plugins.FacebookLoginResult")
        .Field("accessToken", &Plugins::FacebookLoginResult::accessToken);
    // The field names are strings separate from the C++ members, so renaming a member does not
    // change the name it is registered under.
    types.Add<Plugins::Push>("Halvern.Plugins.Push")
        .Field("text", &Plugins::Push::text)
        .Field("additionalData", &Plugins::Push::additionalData)
        .Field("when", &Plugins::Push::when)
        .Field("type", &Plugins::Push::type);
}

}  // namespace Halvern
