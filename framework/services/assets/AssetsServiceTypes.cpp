/*
 * Describes the asset service, its identifying interface and its request classes to the type
 * registry passed in. The interface entry names its default implementation by text, and the
 * service entry registers a type under that name, so the two belong together. The function keeps
 * no state of its own; what it records goes into the registrar.
 */
#include "framework/services/assets/AssetsServiceTypes.h"

#include "framework/core/engine_host/IEngineHostService.h"
#include "framework/core/reflection/TypeRegistrar.h"
#include "framework/core/services/CoreService.h"
#include "framework/core/services/ICoreService.h"
#include "framework/core/services/RequiredServicesAttribute.h"
#include "framework/core/services/ServiceIdentifyingTypeAttribute.h"
#include "framework/core/services/ServiceInitializationConfigurationAttribute.h"
#include "framework/core/services/ServiceTypeKeyAttribute.h"
#include "framework/services/assets/AssetRequest.h"
#include "framework/services/assets/AssetsService.h"
#include "framework/services/assets/BundleRequest.h"
#include "framework/services/assets/IAssetsService.h"
#include "framework/services/assets/TextureRequest.h"

namespace Halvern::Assets {

void RegisterAssetsServiceTypes(TypeRegistrar& types)
{
    // The second text of the type key must equal the name given to AssetsService below. Renaming
    // one without the other leaves the key naming a type that this function does not register.
    types.Add<IAssetsService>("Halvern.Assets.IAssetsService")
        .Interface<ICoreService>()
        .Attribute(ServiceIdentifyingTypeAttribute())
        .Attribute(
            ServiceTypeKeyAttribute("servicesFacade/servicesConfig/assetsServiceType", "Halvern.Assets.AssetsService"))
        .Attribute(ServiceInitializationConfigurationAttribute(true));
    types.Add<AssetsService>("Halvern.Assets.AssetsService")
        .Base<CoreService>()
        .Interface<IAssetsService>()
        .Attribute(RequiredServicesAttribute::Of<Engine::IEngineHostService>());

    types.Add<AssetRequest>("Halvern.Assets.AssetRequest");
    types.Add<TextureRequest>("Halvern.Assets.TextureRequest").Base<AssetRequest>();
    types.Add<BundleRequest>("Halvern.Assets.BundleRequest").Base<AssetRequest>();
}

}  // namespace Halvern::Assets
