/*
 * Enters the host service into the type registry under its full dotted name, together with its
 * base class, its interface and two attributes.
 */
#include "framework/core/engine_host/EngineHostTypes.h"

#include "framework/core/engine_host/EngineHostService.h"
#include "framework/core/engine_host/IEngineHostService.h"
#include "framework/core/logger_configurator/ILoggerConfiguratorService.h"
#include "framework/core/reflection/TypeRegistrar.h"
#include "framework/core/services/CoreService.h"
#include "framework/core/services/InitializeAfterServicesAttribute.h"
#include "framework/core/services/RequiredServicesAttribute.h"

namespace Halvern::Engine {

void RegisterEngineHostTypes(TypeRegistrar& types)
{
    // The attribute without arguments lists no required service, while the other one names the
    // logger configurator by its interface, so this code needs no concrete logger type.
    types.Add<EngineHostService>("Halvern.Engine.EngineHostService")
        .Base<CoreService>()
        .Interface<IEngineHostService>()
        .Attribute(RequiredServicesAttribute())
        .Attribute(InitializeAfterServicesAttribute::Of<FilteredLoggerConfigurator::ILoggerConfiguratorService>());
}

}  // namespace Halvern::Engine
