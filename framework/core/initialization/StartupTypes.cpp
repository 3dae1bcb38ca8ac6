/*
 * Fills a TypeRegistrar with the reflection records of the framework start. Chained calls give a
 * type its full name and, where needed, a base, interfaces, fields and attributes. The service
 * initializers work from such records: a type named in the configuration is found by its text, and
 * the identifying attribute ties an implementation to the interface it is known by. The
 * required-service attributes form a chain, from the consent service to FirebaseService and from
 * there to the remote-configuration and crash-reporting services.
 */
#include "framework/core/initialization/StartupTypes.h"

#include "framework/core/config/ConfigNode.h"
#include "framework/core/firebase/FirebaseCrashlyticsService.h"
#include "framework/core/firebase/FirebaseRemoteConfigResponse.h"
#include "framework/core/firebase/FirebaseRemoteConfigService.h"
#include "framework/core/firebase/FirebaseService.h"
#include "framework/core/firebase/IFirebase.h"
#include "framework/core/firebase/IFirebaseCrashlytics.h"
#include "framework/core/firebase/IFirebaseCrashlyticsService.h"
#include "framework/core/firebase/IFirebaseRemoteConfig.h"
#include "framework/core/firebase/IFirebaseRemoteConfigService.h"
#include "framework/core/firebase/IFirebaseService.h"
#include "framework/core/initialization/FirebaseRemoteConfigConfigNode.h"
#include "framework/core/initialization/FirebaseRemoteConfigHandler.h"
#include "framework/core/initialization/IRemoteConfigHandler.h"
#include "framework/core/initialization/PluginsRemoteConfigHandler.h"
#include "framework/core/initialization/PluginsRemoteHandlerConfig.h"
#include "framework/core/initialization/RemoteConfigEditorMode.h"
#include "framework/core/logger_configurator/ILoggerConfiguratorService.h"
#include "framework/core/logger_configurator/LoggerConfiguratorService.h"
#include "framework/core/reflection/TypeRegistrar.h"
#include "framework/core/services/AsyncCoreService.h"
#include "framework/core/services/CoreService.h"
#include "framework/core/services/ICoreService.h"
#include "framework/core/services/RequiredServicesAttribute.h"
#include "framework/core/services/ServiceIdentifyingTypeAttribute.h"
#include "framework/core/services/ServiceInitializationConfigurationAttribute.h"

namespace Halvern::Initialization {

namespace {

// The consent service belongs to the framework services, a library above this one: named, not typed.
constexpr const char* kConsentServiceName = "Halvern.Privacy.IConsentService";

// Declare an identifying service interface without a type key; its failure fails the framework start.
template <class I>
void AddFatalIdentifying(TypeRegistrar& types, std::string fullName)
{
    // The result of Add depends on I, so the chained Interface call needs the word template to
    // parse as a member template. The calls after it take no explicit type argument and do
    // without.
    types.Add<I>(std::move(fullName))
        .template Interface<ICoreService>()
        .Attribute(ServiceIdentifyingTypeAttribute())
        .Attribute(ServiceInitializationConfigurationAttribute(true));
}

}  // namespace

// Names are given as text beside the C++ type or member, so the compiler does not notice when the
// two drift apart. A service type written in the configuration is looked up by such text, so
// changing a string here can also affect existing configurations.
void RegisterStartupTypes(TypeRegistrar& types)
{
    types.Add<IRemoteConfigHandler>("Halvern.Initialization.IRemoteConfigHandler");
    types.Add<RemoteConfigEditorMode>("Halvern.Initialization.RemoteConfigEditorMode")
        .Enumerator("Disabled", RemoteConfigEditorMode::Disabled)
        .Enumerator("UseAndroidConfiguration", RemoteConfigEditorMode::UseAndroidConfiguration)
        .Enumerator("UseWebglConfiguration", RemoteConfigEditorMode::UseWebglConfiguration);
    // The base is stated by hand: reflection learns of the inheritance from this call, not from
    // the C++ class declaration.
    types.Add<PluginsRemoteHandlerConfig>("Halvern.Initialization.PluginsRemoteHandlerConfig")
        .Base<Config::ConfigNode>()
        .Field("coreDiffKey", &PluginsRemoteHandlerConfig::coreDiffKey);
    // This node has a coreDiffKey of its own, apart from the one in PluginsRemoteHandlerConfig;
    // the two records share the field name but point at different members.
    types.Add<FirebaseRemoteConfigConfigNode>("Halvern.Initialization.FirebaseRemoteConfigConfigNode")
        .Base<Config::ConfigNode>()
        .Field("remoteConfigEditorMode", &FirebaseRemoteConfigConfigNode::remoteConfigEditorMode)
        .Field("appId", &FirebaseRemoteConfigConfigNode::appId)
        .Field("apiKey", &FirebaseRemoteConfigConfigNode::apiKey)
        .Field("projectId", &FirebaseRemoteConfigConfigNode::projectId)
        .Field("coreDiffKey", &FirebaseRemoteConfigConfigNode::coreDiffKey);
    // Both handlers are declared only as implementations of IRemoteConfigHandler. They carry no
    // service attributes here, so these records declare no service dependencies for them.
    types.Add<PluginsRemoteConfigHandler>("Halvern.Initialization.PluginsRemoteConfigHandler")
        .Interface<IRemoteConfigHandler>();
    types.Add<FirebaseRemoteConfigHandler>("Halvern.Initialization.FirebaseRemoteConfigHandler")
        .Interface<IRemoteConfigHandler>();

    using namespace Firebase;
    // The three client interfaces are plain records without the identifying attribute, unlike the
    // service interfaces below, whose names differ only by the ending "Service".
    types.Add<IFirebase>("Halvern.Firebase.IFirebase");
    types.Add<IFirebaseRemoteConfig>("Halvern.Firebase.IFirebaseRemoteConfig");
    types.Add<IFirebaseCrashlytics>("Halvern.Firebase.IFirebaseCrashlytics");
    types.Add<FirebaseRemoteConfigResponse>("Halvern.Firebase.FirebaseRemoteConfigResponse")
        .Field("entries", &FirebaseRemoteConfigResponse::entries);
    // With no type key on these interfaces, TypeConfigurableCoreServiceInitializer would log an
    // error and find no implementation for them. TypeCoreServiceInitializer works the other way
    // round: it starts from the implementation and finds the interface by the identifying
    // attribute added here.
    AddFatalIdentifying<IFirebaseService>(types, "Halvern.Firebase.IFirebaseService");
    AddFatalIdentifying<IFirebaseRemoteConfigService>(types, "Halvern.Firebase.IFirebaseRemoteConfigService");
    AddFatalIdentifying<IFirebaseCrashlyticsService>(types, "Halvern.Firebase.IFirebaseCrashlyticsService");

    // The logger configurator first: services that log at their start wait for it.
    types
        .Add<FilteredLoggerConfigurator::LoggerConfiguratorService>(
            "Halvern.FilteredLoggerConfigurator.LoggerConfiguratorService")
        .Base<AsyncCoreService>()
        .Interface<FilteredLoggerConfigurator::ILoggerConfiguratorService>()
        .Attribute(RequiredServicesAttribute());
    // The requirement is plain text, so it has to match the full name of the consent interface
    // exactly; the compiler cannot check it as it does for the typed form used below.
    types.Add<FirebaseService>("Halvern.Firebase.FirebaseService")
        .Base<CoreService>()
        .Interface<IFirebaseService>()
        .Attribute(RequiredServicesAttribute(std::vector<std::string>{kConsentServiceName}));
    // The requirement names the interface and not FirebaseService, so another implementation of
    // IFirebaseService can take its place without a change here.
    types.Add<FirebaseRemoteConfigService>("Halvern.Firebase.FirebaseRemoteConfigService")
        .Base<CoreService>()
        .Interface<IFirebaseRemoteConfigService>()
        .Attribute(RequiredServicesAttribute::Of<IFirebaseService>());
    // Depends on IFirebaseService alone. Nothing here orders this service against the
    // remote-configuration one, so neither may count on the other having started.
    types.Add<FirebaseCrashlyticsService>("Halvern.Firebase.FirebaseCrashlyticsService")
        .Base<CoreService>()
        .Interface<IFirebaseCrashlyticsService>()
        .Attribute(RequiredServicesAttribute::Of<IFirebaseService>());
}

}  // namespace Halvern::Initialization
