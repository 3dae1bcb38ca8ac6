/*
 * Describes the metadata, advertising-identifier and privacy-popup types to the registrar, one
 * chained entry per type. Each entry pairs a C++ type with a name string, then states its base,
 * interfaces, attributes and fields as far as it has them. Service interfaces carry the
 * identifying attribute, while the classes that implement them name their base and interface
 * instead. The function keeps no state of its own; everything goes into the registrar passed in.
 */
#include "framework/services/MetadataAndAdvertisingTypes.h"

#include "framework/core/config/ConfigNode.h"
#include "framework/core/reflection/TypeRegistrar.h"
#include "framework/core/services/CoreService.h"
#include "framework/core/services/ICoreService.h"
#include "framework/core/services/RequiredServicesAttribute.h"
#include "framework/core/services/ServiceIdentifyingTypeAttribute.h"
#include "framework/services/advertising/AdvertisingIdService.h"
#include "framework/services/advertising/AndroidAdvertisingIdService.h"
#include "framework/services/advertising/IAdvertisingIdService.h"
#include "framework/services/advertising/configuration/AdvertisingIdConfigNode.h"
#include "framework/services/metadata/ApplicationMetadataService.h"
#include "framework/services/metadata/IApplicationMetadataService.h"
#include "framework/services/metadata/configuration/ApplicationMetadataConfigNode.h"
#include "framework/services/metadata/configuration/LocalizedPrivacyPolicyUrls.h"
#include "framework/services/privacy/AdvertisingIdentifierConsentView.h"
#include "framework/services/privacy/IConsentView.h"
#include "framework/services/privacy/PrivacyPolicyView.h"
#include "framework/services/privacy/configuration/PrivacyPolicyViewConfigNode.h"

namespace Halvern {

// Type and field names are string literals, independent of the C++ identifiers beside them:
// renaming a member leaves its registered name as it was, and a new member stays unregistered
// until it gets a line here.
void RegisterMetadataAndAdvertisingTypes(TypeRegistrar& types)
{
    using AdvertisingId::Configuration::AdvertisingIdConfigNode;
    using Metadata::Configuration::ApplicationMetadataConfigNode;
    using Metadata::Configuration::LocalizedPrivacyPolicyUrls;
    using Privacy::Configuration::PrivacyPolicyViewConfigNode;

    // A plain record with neither base nor interface: one language code with the two addresses
    // that belong to it.
    types.Add<LocalizedPrivacyPolicyUrls>("Halvern.Metadata.Configuration.LocalizedPrivacyPolicyUrls")
        .Field("isoLanguageCode", &LocalizedPrivacyPolicyUrls::isoLanguageCode)
        .Field("privacyPolicyUrl", &LocalizedPrivacyPolicyUrls::privacyPolicyUrl)
        .Field("termsOfServiceUrl", &LocalizedPrivacyPolicyUrls::termsOfServiceUrl);
    // Of the three configuration nodes registered here, this is the only one that also declares
    // the versioned interface. Its default addresses stand beside the localized ones as separate
    // fields.
    types.Add<ApplicationMetadataConfigNode>("Halvern.Metadata.Configuration.ApplicationMetadataConfigNode")
        .Base<Config::ConfigNode>()
        .Interface<Config::IVersionedConfigNode>()
        .Field("companyIndex", &ApplicationMetadataConfigNode::companyIndex)
        .Field("termsOfServiceUrl", &ApplicationMetadataConfigNode::termsOfServiceUrl)
        .Field("privacyPolicyUrl", &ApplicationMetadataConfigNode::privacyPolicyUrl)
        .Field("localizedUrls", &ApplicationMetadataConfigNode::localizedUrls)
        .Field("advertisingAttributionReportEndpoint",
               &ApplicationMetadataConfigNode::advertisingAttributionReportEndpoint)
        .Field("appStoreId", &ApplicationMetadataConfigNode::appStoreId);
    // The interface, not the class below, carries the identifying attribute, so the service is
    // known by its interface and the implementation can change without touching that identity.
    types.Add<Metadata::IApplicationMetadataService>("Halvern.Metadata.IApplicationMetadataService")
        .Interface<ICoreService>()
        .Attribute(ServiceIdentifyingTypeAttribute());
    // The attribute is given an empty list, which states outright that this service requires no
    // others; the advertising services below carry no such attribute at all.
    types.Add<Metadata::ApplicationMetadataService>("Halvern.Metadata.ApplicationMetadataService")
        .Base<CoreService>()
        .Interface<Metadata::IApplicationMetadataService>()
        .Attribute(RequiredServicesAttribute());

    // The two fields starting with "editor" hold a consent status and an identifier as configured
    // values, apart from the masking switch above them.
    types.Add<AdvertisingIdConfigNode>("Halvern.AdvertisingId.Configuration.AdvertisingIdConfigNode")
        .Base<Config::ConfigNode>()
        .Field("maskAdvertisingIdConsentValueWhenNotRequired",
               &AdvertisingIdConfigNode::maskAdvertisingIdConsentValueWhenNotRequired)
        .Field("editorAdvertisingIdConsentStatus", &AdvertisingIdConfigNode::editorAdvertisingIdConsentStatus)
        .Field("editorAdvertisingId", &AdvertisingIdConfigNode::editorAdvertisingId);
    // Identified by its interface in the same way as the metadata service, so the shared base and
    // the Android class both stand behind one identity.
    types.Add<AdvertisingId::IAdvertisingIdService>("Halvern.AdvertisingId.IAdvertisingIdService")
        .Interface<ICoreService>()
        .Attribute(ServiceIdentifyingTypeAttribute());
    // No dependency lists: the consent status controller finds the created service before its start.
    types.Add<AdvertisingId::AdvertisingIdService>("Halvern.AdvertisingId.AdvertisingIdService")
        .Base<CoreService>()
        .Interface<AdvertisingId::IAdvertisingIdService>();
    // Names only its direct base; the service interface is stated on the base's entry and is not
    // repeated here. The base leaves the platform question pure virtual, so it cannot be created
    // itself, and a concrete class such as this one has to supply it.
    types.Add<AdvertisingId::AndroidAdvertisingIdService>("Halvern.AdvertisingId.AndroidAdvertisingIdService")
        .Base<AdvertisingId::AdvertisingIdService>();

    // The six popup texts are registered twice, once as a "Key" field and once as a "Text" field,
    // for example popupTitleKey and popupTitleText. A further popup text needs both lines to keep
    // the pairs complete. The address fields and companyIndex repeat names from the application
    // metadata node but bind to this node's own members, so the two sets are registered
    // independently.
    types.Add<PrivacyPolicyViewConfigNode>("Halvern.Privacy.Configuration.PrivacyPolicyViewConfigNode")
        .Base<Config::ConfigNode>()
        .Field("termsOfServiceUrl", &PrivacyPolicyViewConfigNode::termsOfServiceUrl)
        .Field("privacyPolicyUrl", &PrivacyPolicyViewConfigNode::privacyPolicyUrl)
        .Field("localizedUrls", &PrivacyPolicyViewConfigNode::localizedUrls)
        .Field("companyIndex", &PrivacyPolicyViewConfigNode::companyIndex)
        .Field("pauseAppWhenDisplayingPopup", &PrivacyPolicyViewConfigNode::pauseAppWhenDisplayingPopup)
        .Field("useLocalizationModule", &PrivacyPolicyViewConfigNode::useLocalizationModule)
        .Field("popupTitleKey", &PrivacyPolicyViewConfigNode::popupTitleKey)
        .Field("popupContentKey", &PrivacyPolicyViewConfigNode::popupContentKey)
        .Field("privacyPolicyButtonLabelKey", &PrivacyPolicyViewConfigNode::privacyPolicyButtonLabelKey)
        .Field("termsOfServiceButtonLabelKey", &PrivacyPolicyViewConfigNode::termsOfServiceButtonLabelKey)
        .Field("acknowledgeButtonLabelKey", &PrivacyPolicyViewConfigNode::acknowledgeButtonLabelKey)
        .Field("cancelMessageKey", &PrivacyPolicyViewConfigNode::cancelMessageKey)
        .Field("popupTitleText", &PrivacyPolicyViewConfigNode::popupTitleText)
        .Field("popupContentText", &PrivacyPolicyViewConfigNode::popupContentText)
        .Field("privacyPolicyButtonLabelText", &PrivacyPolicyViewConfigNode::privacyPolicyButtonLabelText)
        .Field("termsOfServiceButtonLabelText", &PrivacyPolicyViewConfigNode::termsOfServiceButtonLabelText)
        .Field("acknowledgeButtonLabelText", &PrivacyPolicyViewConfigNode::acknowledgeButtonLabelText)
        .Field("cancelMessageText", &PrivacyPolicyViewConfigNode::cancelMessageText);
    // Both consent views are registered through the view interface alone: they name no service
    // base and carry no identifying attribute, unlike the services above.
    types.Add<Privacy::PrivacyPolicyView>("Halvern.Privacy.PrivacyPolicyView").Interface<Privacy::IConsentView>();
    types.Add<Privacy::AdvertisingIdentifierConsentView>("Halvern.Privacy.AdvertisingIdentifierConsentView")
        .Interface<Privacy::IConsentView>();
}

}  // namespace Halvern
