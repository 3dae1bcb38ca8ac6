/*
 * Turns the authored list of translations into a property tree, going language by language and
 * then entry by entry. Null or unnamed items are passed over, so a partly filled list still gives
 * a tree, and an empty list gives an empty one.
 */
#include "framework/services/localization/configuration/LanguageTranslationsCollection.h"

#include "engine/runtime/TextCase.h"
#include "framework/core/PropertyTree.h"

namespace Halvern::Localization::Configuration {

std::shared_ptr<PropertyTree> LanguageTranslationsCollection::Serialize() const
{
    auto tree = std::make_shared<PropertyTree>();
    for (const std::shared_ptr<LanguageTranslations>& language : languageTranslations) {
        if (!language || language->languageName.empty()) continue;
        const std::string subTreeName = ConvertLanguageToConfigString(language->languageName);
        // An existing sub-tree is reused because lower-casing can merge names: "English" and
        // "ENGLISH" both write into "english", where their keys must not collide.
        PropertyTree::TreePtr texts = tree->GetPropertyTree(subTreeName);
        if (!texts) texts = tree->AddPropertyTree(subTreeName, std::make_shared<PropertyTree>());
        if (!texts) continue;
        for (const std::shared_ptr<TranslationKeyValue>& entry : language->translationKeyValues) {
            if (!entry || entry->key.empty()) continue;
            texts->AddProperty(entry->key, entry->value);
        }
    }
    return tree;
}

void LanguageTranslationsCollection::Deserialize(const PropertyTree& propertyTree)
{
    static_cast<void>(propertyTree);
}

std::string LanguageTranslationsCollection::ConvertLanguageToConfigString(std::string_view languageName)
{
    return ::Engine::TextCase::ToLowerInvariant(languageName);
}

}  // namespace Halvern::Localization::Configuration
