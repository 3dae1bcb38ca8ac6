#include "framework/services/FrameworkServicesTypes.h"

#include <string>
#include <vector>

#include "framework/core/reflection/ReflectionUtility.h"
#include "framework/core/reflection/TypeRegistrar.h"
#include "framework/core/services/InitializeAfterServicesAttribute.h"
#include "framework/core/services/ServiceIdentifyingTypeAttribute.h"
#include "framework/services/privacy/IConsentService.h"
#include "framework/services/privacy/PlaceholderConsentService.h"

namespace Halvern {

void RegisterFrameworkServicesTypes()
{
    Utility::ReflectionUtility::RegisterModule(kFrameworkServicesModuleName, [](TypeRegistrar& types) {
        types.Add<Privacy::IConsentService>("Halvern.Privacy.IConsentService")
            .Interface<ICoreService>()
            .Attribute(ServiceIdentifyingTypeAttribute());
        types.Add<Privacy::PlaceholderConsentService>("Halvern.Privacy.PlaceholderConsentService")
            .Base<CoreService>()
            .Interface<Privacy::IConsentService>()
            .Attribute(InitializeAfterServicesAttribute(
                std::vector<std::string>{"Halvern.Metadata.IApplicationMetadataService", "Halvern.Data.IDataService",
                                         "Halvern.Localization.ILocalizationService"}));
    });
}

}  // namespace Halvern
