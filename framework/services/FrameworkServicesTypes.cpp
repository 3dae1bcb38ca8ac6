/*
 * Gathers the type registrations of halvern_services under one module name. The consent service
 * interface is registered here directly; the other types come from helper functions that all fill
 * the same registrar.
 */
#include "framework/services/FrameworkServicesTypes.h"

#include <string>
#include <vector>

#include "framework/core/reflection/ReflectionUtility.h"
#include "framework/core/reflection/TypeRegistrar.h"
#include "framework/core/services/InitializeAfterServicesAttribute.h"
#include "framework/core/services/ServiceIdentifyingTypeAttribute.h"
#include "framework/services/MetadataAndAdvertisingTypes.h"
#include "framework/services/assets/AssetsServiceTypes.h"
#include "framework/services/assets/AssetsTypes.h"
#include "framework/services/localization/LocalizationTypes.h"
#include "framework/services/privacy/ConsentTypes.h"
#include "framework/services/privacy/IConsentService.h"

namespace Halvern {

void RegisterFrameworkServicesTypes()
{
    // The work sits in a callback handed over with the module name, so a new group of types
    // belongs inside it, where the registrar is available.
    Utility::ReflectionUtility::RegisterModule(kFrameworkServicesModuleName, [](TypeRegistrar& types) {
        // The identifying attribute marks this interface as the type the service goes by.
        types.Add<Privacy::IConsentService>("Halvern.Privacy.IConsentService")
            .Interface<ICoreService>()
            .Attribute(ServiceIdentifyingTypeAttribute());
        Privacy::RegisterConsentTypes(types);
        RegisterMetadataAndAdvertisingTypes(types);
        Localization::RegisterLocalizationTypes(types);
        Assets::RegisterAssetsTypes(types);
        Assets::RegisterAssetsServiceTypes(types);
    });
}

}  // namespace Halvern
