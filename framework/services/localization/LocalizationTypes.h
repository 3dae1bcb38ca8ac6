#pragma once

namespace Halvern {
class TypeRegistrar;
}

namespace Halvern::Localization {

/// Register the localization's types: the service and its interface, the language record and the configuration
/// records (with their older names). Part of `RegisterFrameworkServicesTypes`.
void RegisterLocalizationTypes(TypeRegistrar& types);

}  // namespace Halvern::Localization
