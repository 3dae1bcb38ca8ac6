#pragma once

namespace Halvern {
class TypeRegistrar;
}

namespace Halvern::Config {

/// Register the types of the JSON object mapper and of the typed configuration (interfaces, nodes and their
/// records) into halvern_core's module; called from `Halvern::RegisterCoreTypes`.
void RegisterConfigTypes(TypeRegistrar& types);

}  // namespace Halvern::Config
