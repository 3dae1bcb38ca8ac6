#include "framework/core/CoreTypes.h"

#include "framework/core/activity/ActivityTypes.h"
#include "framework/core/config/ConfigTypes.h"
#include "framework/core/engine_host/EngineHostTypes.h"
#include "framework/core/initialization/StartupTypes.h"
#include "framework/core/logging/LoggerTypes.h"
#include "framework/core/reflection/ReflectionUtility.h"
#include "framework/core/services/ServiceTypes.h"

namespace Halvern {

void RegisterCoreTypes()
{
    // One call per type, in the order the registry should list them: that order decides name collisions and the
    // order in which discovered services start. Add a library type here where its place in that order belongs.
    Utility::ReflectionUtility::RegisterModule(kCoreModuleName, [](TypeRegistrar& types) {
        types.Add<PropertyTree>("Halvern.PropertyTree");
        Config::RegisterConfigTypes(types);
        FilteredLogger::RegisterLoggerTypes(types);
        RegisterServiceTypes(types);
        Initialization::RegisterStartupTypes(types);
        Engine::RegisterEngineHostTypes(types);
        RegisterActivityAndInputTypes(types);
    });
}

}  // namespace Halvern
