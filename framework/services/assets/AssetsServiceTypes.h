#pragma once

namespace Halvern {
class TypeRegistrar;
}

namespace Halvern::Assets {

/// Register the asset service, its identifying interface (type key "servicesFacade/servicesConfig/
/// assetsServiceType", default "Halvern.Assets.AssetsService", fatal) and the request types with halvern_services'
/// registrar. Called from `RegisterFrameworkServicesTypes`.
void RegisterAssetsServiceTypes(TypeRegistrar& types);

}  // namespace Halvern::Assets
