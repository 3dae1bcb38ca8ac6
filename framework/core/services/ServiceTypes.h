#pragma once

namespace Halvern {
class TypeRegistrar;
}

namespace Halvern {

/// Register the service contracts, their base classes and every identifying service interface with its
/// declarations into halvern_core's module; called from `Halvern::RegisterCoreTypes`, before any service
/// implementation registers (implementations list these interfaces by name).
void RegisterServiceTypes(TypeRegistrar& types);

}  // namespace Halvern
