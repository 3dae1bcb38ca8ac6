#pragma once

namespace Halvern {
class TypeRegistrar;
}

namespace Halvern {

/// Register the activity and input services and their configuration nodes into halvern_core's module; called from
/// `Halvern::RegisterCoreTypes` after the service interfaces.
void RegisterActivityAndInputTypes(TypeRegistrar& types);

}  // namespace Halvern
