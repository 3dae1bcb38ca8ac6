#pragma once

#include "framework/core/engine_host/EngineNamespace.h"

namespace Halvern {
class TypeRegistrar;
}

namespace Halvern::Engine {

/// Register the engine host service into halvern_core's module; called from `Halvern::RegisterCoreTypes` after
/// the service interfaces.
void RegisterEngineHostTypes(TypeRegistrar& types);

}  // namespace Halvern::Engine
