#pragma once

namespace Halvern {
class TypeRegistrar;
}

namespace Halvern::Assets {

/// Register the asset cache's types (the "CoreAssets" configuration records and the sidecar record) with
/// halvern_services' registrar. Called from `RegisterFrameworkServicesTypes`.
void RegisterAssetsTypes(TypeRegistrar& types);

}  // namespace Halvern::Assets
