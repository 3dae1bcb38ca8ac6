/*
 * Describes the localization types to the `TypeRegistrar` that the caller passes in. Each `Add`
 * gives a C++ type a dotted string name, and the calls chained to it attach bases, interfaces,
 * fields and attributes to that entry. The language and configuration records come first, then
 * four older types that build on them, then the service interface and the class that implements
 * it. The function keeps no state of its own, so its whole effect is what it puts into `types`.
 */
#include "framework/services/localization/LocalizationTypes.h"

#include <string>
#include <vector>

#include "framework/core/config/ConfigNode.h"
#include "framework/core/reflection/FormerlyKnownAsAttribute.h"
#include "framework/core/reflection/TypeRegistrar.h"
#include "framework/core/services/AsyncCoreService.h"
#include "framework/core/services/ICoreService.h"
#include "framework/core/services/InitializeAfterServicesAttribute.h"
#include "framework/core/services/RequiredServicesAttribute.h"
#include "framework/core/services/ServiceIdentifyingTypeAttribute.h"
#include "framework/core/services/ServiceInitializationConfigurationAttribute.h"
#include "framework/core/services/ServiceTypeKeyAttribute.h"
#include "framework/services/localization/ILanguage.h"
#include "framework/services/localization/ILocalizationService.h"
#include "framework/services/localization/Language.h"
#include "framework/services/localization/LocalizationService.h"
#include "framework/services/localization/configuration/FontConfiguration.h"
#include "framework/services/localization/configuration/LanguageTranslations.h"
#include "framework/services/localization/configuration/LanguageTranslationsCollection.h"
#include "framework/services/localization/configuration/LocalizationConfigNode.h"
#include "framework/services/localization/configuration/TranslationKeyValue.h"
#include "framework/services/localization/configuration/TranslationsGoogleSheetCache.h"
#include "framework/services/localization/configuration/legacy/LocaleConfigNode.h"
#include "framework/services/localization/configuration/legacy/LocaleDoc.h"
#include "framework/services/localization/configuration/legacy/LocaleLanguageData.h"
#include "framework/services/localization/configuration/legacy/LocaleRecord.h"

namespace Halvern::Localization {

// Each `Field` pairs a string with a pointer to member. The compiler checks the pointer but not
// the string, so a misspelt name still builds, and renaming a C++ member forces a change to the
// pointer only. A member added to one of these records is not registered until it gets its own
// `Field` line here.
void RegisterLocalizationTypes(TypeRegistrar& types)
{
    using namespace Configuration;
    using namespace LegacyConfig;

    // Added by name alone; `Language` below refers to it by type through `Interface<ILanguage>()`.
    types.Add<ILanguage>("Halvern.Localization.ILanguage");
    types.Add<Language>("Halvern.Localization.Language")
        .Interface<ILanguage>()
        .Field("name", &Language::name)
        .Field("isSupported", &Language::isSupported)
        .Field("translatedName", &Language::translatedName)
        .Field("rightToLeft", &Language::rightToLeft)
        .Field("cultureInfoName", &Language::cultureInfoName);

    types.Add<FontConfiguration>("Halvern.Localization.Configuration.FontConfiguration")
        .Field("fontName", &FontConfiguration::fontName)
        .Field("lineHeightOffset", &FontConfiguration::lineHeightOffset)
        .Field("unsupportedLanguages", &FontConfiguration::unsupportedLanguages);
    types.Add<TranslationKeyValue>("Halvern.Localization.Configuration.TranslationKeyValue")
        .Field("key", &TranslationKeyValue::key)
        .Field("value", &TranslationKeyValue::value);
    types.Add<LanguageTranslations>("Halvern.Localization.Configuration.LanguageTranslations")
        .Field("languageName", &LanguageTranslations::languageName)
        .Field("translationKeyValues", &LanguageTranslations::translationKeyValues);
    types.Add<TranslationsGoogleSheetCache>("Halvern.Localization.Configuration.TranslationsGoogleSheetCache")
        .Field("translationsSheetUrl", &TranslationsGoogleSheetCache::translationsSheetUrl)
        .Field("translationsSheetName", &TranslationsGoogleSheetCache::translationsSheetName)
        .Field("languages", &TranslationsGoogleSheetCache::languages);
    types.Add<LanguageTranslationsCollection>("Halvern.Localization.Configuration.LanguageTranslationsCollection")
        .Field("languageTranslations", &LanguageTranslationsCollection::languageTranslations);
    // Only the members named here are listed for this node. `ConfigNode` is given as the base by
    // type and is not itself added in this function. `LocalizationService` reads its settings from
    // this type, including the forced and default language used at start.
    types.Add<LocalizationConfigNode>("Halvern.Localization.Configuration.LocalizationConfigNode")
        .Base<Config::ConfigNode>()
        .Field("useSystemLanguageDetectionInEditor", &LocalizationConfigNode::useSystemLanguageDetectionInEditor)
        .Field("languagesSheetUrl", &LocalizationConfigNode::languagesSheetUrl)
        .Field("languagesDocSheetName", &LocalizationConfigNode::languagesDocSheetName)
        .Field("translationsGoogleSheetCache", &LocalizationConfigNode::translationsGoogleSheetCache)
        .Field("forceEditorLanguage", &LocalizationConfigNode::forceEditorLanguage)
        .Field("activeEditorLanguage", &LocalizationConfigNode::activeEditorLanguage)
        .Field("forceDefaultLanguage", &LocalizationConfigNode::forceDefaultLanguage)
        .Field("defaultLanguage", &LocalizationConfigNode::defaultLanguage)
        .Field("returnDebugInfoInLocalizedStrings", &LocalizationConfigNode::returnDebugInfoInLocalizedStrings)
        .Field("languages", &LocalizationConfigNode::languages)
        .Field("languageTranslationsCollection", &LocalizationConfigNode::languageTranslationsCollection)
        .Field("fontsConfiguration", &LocalizationConfigNode::fontsConfiguration);

    // These four entries list no fields themselves and name only their newer counterpart as base:
    // `LocaleRecord`, for example, leaves `key` and `value` to the entry of `TranslationKeyValue`.
    // Their string names use the segment `Config`, where the newer ones use `Configuration`, so
    // the two sets of names stay distinct.
    types.Add<LocaleConfigNode>("Halvern.Localization.Config.LocaleConfigNode").Base<LocalizationConfigNode>();
    types.Add<LocaleDoc>("Halvern.Localization.Config.LocaleDoc").Base<TranslationsGoogleSheetCache>();
    types.Add<LocaleLanguageData>("Halvern.Localization.Config.LocaleLanguageData").Base<LanguageTranslations>();
    types.Add<LocaleRecord>("Halvern.Localization.Config.LocaleRecord").Base<TranslationKeyValue>();

    // The second string of the type key is spelt exactly like the name under which
    // `LocalizationService` is added below. Nothing ties the two literals together at compile
    // time, so a rename has to change both.
    types.Add<ILocalizationService>("Halvern.Localization.ILocalizationService")
        .Interface<ICoreService>()
        .Attribute(ServiceIdentifyingTypeAttribute())
        .Attribute(ServiceTypeKeyAttribute("servicesFacade/servicesConfig/localizationServiceType",
                                           "Halvern.Localization.LocalizationService"))
        .Attribute(ServiceInitializationConfigurationAttribute(true));
    // Both predecessors are given by string name, so the compiler does not notice when one of them
    // is renamed. Coming after the data service matters because the start binds the language
    // property, which is persisted only when a data service runs. `RequiredServicesAttribute` gets
    // no arguments, in line with the service being able to start without one. The two former names
    // both belong to this same class.
    types.Add<LocalizationService>("Halvern.Localization.LocalizationService")
        .Base<AsyncCoreService>()
        .Interface<ILocalizationService>()
        .Attribute(RequiredServicesAttribute())
        .Attribute(InitializeAfterServicesAttribute(std::vector<std::string>{
            "Halvern.FilteredLoggerConfigurator.ILoggerConfiguratorService", "Halvern.Data.IDataService"}))
        .Attribute(FormerlyKnownAsAttribute("Halvern.Localization.LocaleService"))
        .Attribute(FormerlyKnownAsAttribute("Halvern.Localization.Locale"));
}

}  // namespace Halvern::Localization
