/*
 * Describes the consent types to the type registry, from the enumerations up to the service. One
 * function makes the entries, each under a full name written as a string literal, so renaming a
 * C++ type or member leaves its registered name unchanged. Types that later entries build on are
 * entered ahead of them, and the service comes last. The calls only describe types; no status is
 * read and no view is shown here.
 */
#include "framework/services/privacy/ConsentTypes.h"

#include <string>
#include <vector>

#include "framework/core/config/ConfigNode.h"
#include "framework/core/reflection/TypeRegistrar.h"
#include "framework/core/services/CoreService.h"
#include "framework/core/services/InitializeAfterServicesAttribute.h"
#include "framework/services/privacy/ConsentService.h"
#include "framework/services/privacy/ConsentStatus.h"
#include "framework/services/privacy/ConsentType.h"
#include "framework/services/privacy/IConsentService.h"
#include "framework/services/privacy/IConsentView.h"
#include "framework/services/privacy/configuration/ConsentConfigNode.h"
#include "framework/services/privacy/configuration/ConsentTypeViewConfiguration.h"
#include "framework/services/privacy/data/DataServiceConsentStatusData.h"
#include "framework/services/privacy/data/IConsentStatusData.h"
#include "framework/services/privacy/data/PreferencesConsentStatusData.h"

namespace Halvern::Privacy {

void RegisterConsentTypes(TypeRegistrar& types)
{
    // These names are kept in step with the enumeration by hand: a new single type needs a line
    // here as well as a place in `kSingleConsentTypes`, `All` and `SingleName`.
    types.Add<ConsentType>("Halvern.Privacy.ConsentType")
        .Enumerator("None", ConsentType::None)
        .Enumerator("PrivacyPolicy", ConsentType::PrivacyPolicy)
        .Enumerator("Analytics", ConsentType::Analytics)
        .Enumerator("Profiling", ConsentType::Profiling)
        .Enumerator("AdvertisingIdentifier", ConsentType::AdvertisingIdentifier)
        .Enumerator("Over16YearsOld", ConsentType::Over16YearsOld)
        .Enumerator("All", ConsentType::All);
    types.Add<ConsentStatus>("Halvern.Privacy.ConsentStatus")
        .Enumerator("Unknown", ConsentStatus::Unknown)
        .Enumerator("Granted", ConsentStatus::Granted)
        .Enumerator("Denied", ConsentStatus::Denied);
    // No implementation is named here; view classes are registered afterwards, and the
    // configuration picks them by full name.
    types.Add<IConsentView>("Halvern.Privacy.IConsentView");

    using Configuration::ConsentConfigNode;
    using Configuration::ConsentTypeViewConfiguration;
    types.Add<ConsentTypeViewConfiguration>("Halvern.Privacy.Configuration.ConsentTypeViewConfiguration")
        .ValueType()
        .Field("consentType", &ConsentTypeViewConfiguration::consentType)
        .Field("consentViewTypeName", &ConsentTypeViewConfiguration::consentViewTypeName)
        .Field("askForConsentAutomatically", &ConsentTypeViewConfiguration::askForConsentAutomatically);
    // `ConfigNode` is named as the base but gets no entry of its own in this function.
    types.Add<ConsentConfigNode>("Halvern.Privacy.Configuration.ConsentConfigNode")
        .Base<Config::ConfigNode>()
        .Field("consentTypeViewConfigurations", &ConsentConfigNode::consentTypeViewConfigurations)
        .Field("consentManagementViewTypeName", &ConsentConfigNode::consentManagementViewTypeName)
        .Field("consentStatusDataTypeName", &ConsentConfigNode::consentStatusDataTypeName);

    types.Add<Data::IConsentStatusData>("Halvern.Privacy.Data.IConsentStatusData");
    // Both stores declare the same interface, so either can be used as an `IConsentStatusData`; a
    // further store needs the same declaration under its own full name.
    types.Add<Data::PreferencesConsentStatusData>("Halvern.Privacy.Data.PreferencesConsentStatusData")
        .Interface<Data::IConsentStatusData>();
    types.Add<Data::DataServiceConsentStatusData>("Halvern.Privacy.Data.DataServiceConsentStatusData")
        .Interface<Data::IConsentStatusData>();

    // Starts after the services it reads when they run, requiring none: the analytics service requires this one.
    types.Add<ConsentService>("Halvern.Privacy.ConsentService")
        .Base<CoreService>()
        .Interface<IConsentService>()
        .Attribute(InitializeAfterServicesAttribute(
            std::vector<std::string>{"Halvern.Metadata.IApplicationMetadataService", "Halvern.Data.IDataService",
                                     "Halvern.Localization.ILocalizationService"}));
}

}  // namespace Halvern::Privacy
