/*
 * Describes the configuration's types to the reflection registrar, giving each a full name and
 * listing its data fields by text name. The object mapper's interfaces come first, then the update
 * interfaces, then records and nodes, so a type named as a base or interface has already been
 * added above its user. The field texts double as path segments:
 * "servicesFacade/servicesConfig/localizationServiceType" is a node key followed by two field
 * names registered here. Changing such a text therefore breaks the paths and stored data that use
 * it, even when the C++ member keeps its name.
 */
#include "framework/core/config/ConfigTypes.h"

#include "framework/core/config/ConfigNode.h"
#include "framework/core/config/ConfigNodeExtension.h"
#include "framework/core/config/DiagnosticsConfig.h"
#include "framework/core/config/GoogleSheetsCache.h"
#include "framework/core/config/IContainerUpdateWatcher.h"
#include "framework/core/config/IExternalUpdateController.h"
#include "framework/core/config/IExternalUpdateNotifier.h"
#include "framework/core/config/IPropertyTreeUpdateWatcher.h"
#include "framework/core/config/IVersionedConfigNode.h"
#include "framework/core/config/JsonConfigNode.h"
#include "framework/core/config/SerializedConfigNode.h"
#include "framework/core/config/ServicesConfig.h"
#include "framework/core/config/ServicesFacadeConfigNode.h"
#include "framework/core/json/ICustomJsonSerialization.h"
#include "framework/core/json/IDeserializationCallback.h"
#include "framework/core/json/IGenericDataProvider.h"
#include "framework/core/reflection/DontSerializeToConfigAttribute.h"
#include "framework/core/reflection/TypeRegistrar.h"

namespace Halvern::Config {

void RegisterConfigTypes(TypeRegistrar& types)
{
    using namespace Serialization::Json;

    // SerializedConfigNode below declares the first of these interfaces and ConfigNode the last.
    types.Add<IGenericDataProvider>("Halvern.Serialization.Json.IGenericDataProvider");
    types.Add<ICustomJsonSerialization>("Halvern.Serialization.Json.ICustomJsonSerialization");
    types.Add<IDeserializationCallback>("Halvern.Serialization.Json.IDeserializationCallback");

    // The first two are declared by both node bases below. The two watchers and the versioned
    // interface are declared by no type in this function.
    types.Add<IExternalUpdateController>("Halvern.Config.IExternalUpdateController");
    types.Add<IExternalUpdateNotifier>("Halvern.Config.IExternalUpdateNotifier");
    types.Add<IContainerUpdateWatcher>("Halvern.Config.IContainerUpdateWatcher");
    types.Add<IPropertyTreeUpdateWatcher>("Halvern.Config.IPropertyTreeUpdateWatcher");
    types.Add<IVersionedConfigNode>("Halvern.Config.IVersionedConfigNode");

    // Added before ConfigNode, which holds one as a field. The sheet lists are matched by index,
    // so both have to be registered for the pairing to survive.
    types.Add<GoogleSheetsCache>("Halvern.Config.GoogleSheetsCache")
        .ValueType()
        .Field("url", &GoogleSheetsCache::url)
        .Field("sheetsNames", &GoogleSheetsCache::sheetsNames)
        .Field("sheetsGuids", &GoogleSheetsCache::sheetsGuids)
        .Field("preferredSheet", &GoogleSheetsCache::preferredSheet);
    // The editor's data of a node is never written into the configuration.
    types.Add<ConfigNode>("Halvern.Config.ConfigNode")
        .Interface<IExternalUpdateController>()
        .Interface<IExternalUpdateNotifier>()
        .Interface<IDeserializationCallback>()
        .Field("useThisConfig", &ConfigNode::useThisConfig, DontSerializeToConfigAttribute())
        .Field("isUpToDateWithConfig", &ConfigNode::isUpToDateWithConfig, DontSerializeToConfigAttribute())
        .Field("googleSheetsCache", &ConfigNode::googleSheetsCache, DontSerializeToConfigAttribute());
    types.Add<ConfigNodeExtension>("Halvern.Config.ConfigNodeExtension").Abstract();
    // Abstract because its constructor is protected. It has no fields of its own, and unlike
    // ConfigNode it doesn't declare IDeserializationCallback. Types derived from it use their
    // registered full name as configuration key, so renaming one moves its data to another key.
    types.Add<JsonConfigNode>("Halvern.Config.JsonConfigNode")
        .Abstract()
        .Interface<IExternalUpdateController>()
        .Interface<IExternalUpdateNotifier>();
    // Only the text form is registered. The parsed tree and its dirty mark stay out, which is why
    // the node writes the tree back to this text before it is serialized.
    types.Add<SerializedConfigNode>("Halvern.Config.SerializedConfigNode")
        .Base<ConfigNode>()
        .Interface<IGenericDataProvider>()
        .Field("serializedGenericData", &SerializedConfigNode::serializedGenericData);

    // A value record embedded in ServicesFacadeConfigNode. A new service kind needs a field here
    // as well as in the class and its equality operator.
    types.Add<ServicesConfig>("Halvern.Config.ServicesConfig")
        .ValueType()
        .Field("assetsServiceType", &ServicesConfig::assetsServiceType)
        .Field("advertsServiceType", &ServicesConfig::advertsServiceType)
        .Field("audioServiceType", &ServicesConfig::audioServiceType)
        .Field("dataServiceType", &ServicesConfig::dataServiceType)
        .Field("localizationServiceType", &ServicesConfig::localizationServiceType)
        .Field("loggerConfiguratorServiceType", &ServicesConfig::loggerConfiguratorServiceType)
        .Field("pluginsServiceType", &ServicesConfig::pluginsServiceType)
        .Field("stateServiceType", &ServicesConfig::stateServiceType)
        .Field("storeServiceType", &ServicesConfig::storeServiceType)
        .Field("dateTimeServiceType", &ServicesConfig::dateTimeServiceType);
    // Only this node's own fields are listed; the inherited ones are registered with ConfigNode.
    types.Add<ServicesFacadeConfigNode>("Halvern.Config.ServicesFacadeConfigNode")
        .Base<ConfigNode>()
        .Field("initializeCoreAutomatically", &ServicesFacadeConfigNode::initializeCoreAutomatically)
        .Field("remoteConfigHandlerTypeName", &ServicesFacadeConfigNode::remoteConfigHandlerTypeName)
        .Field("waitForRemoteConfig", &ServicesFacadeConfigNode::waitForRemoteConfig)
        .Field("servicesConfig", &ServicesFacadeConfigNode::servicesConfig)
        .Field("ignoredInitializationFailureTypes", &ServicesFacadeConfigNode::ignoredInitializationFailureTypes);
    // The field text completes the path "diagnostics/throwExceptions".
    types.Add<DiagnosticsConfig>("Halvern.Config.DiagnosticsConfig")
        .Base<ConfigNode>()
        .Field("throwExceptions", &DiagnosticsConfig::throwExceptions);
}

}  // namespace Halvern::Config
