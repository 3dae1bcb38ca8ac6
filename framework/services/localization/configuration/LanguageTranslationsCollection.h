#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/json/ICustomJsonSerialization.h"
#include "framework/core/reflection/Object.h"
#include "framework/services/localization/configuration/LanguageTranslations.h"

namespace Halvern::Localization::Configuration {

/// The translations of every language, written into the configuration as a tree rather than a list: one sub-tree
/// per language, named by `ConvertLanguageToConfigString` ("english"), holding one text value per key. At run
/// time translations are only read from that tree, so reading this record from the configuration fills nothing.
class LanguageTranslationsCollection : public Object, public Serialization::Json::ICustomJsonSerialization {
    HALVERN_OBJECT(LanguageTranslationsCollection)

    std::vector<std::shared_ptr<LanguageTranslations>> languageTranslations;  ///< Authoring form of the texts.

    LanguageTranslationsCollection() = default;

    /// Return the tree form. Languages with an empty name and empty keys are skipped; a key given twice in one
    /// language is refused as the tree's add refuses it (`Exceptions::Throw`), and when that returns the first
    /// text stays.
    [[nodiscard]] std::shared_ptr<PropertyTree> Serialize() const override;
    /// Do nothing: translations are read from the tree at each look-up.
    void Deserialize(const PropertyTree& propertyTree) override;

    /// Return the sub-tree name of a language: its name lower-cased by the invariant culture ("english").
    [[nodiscard]] static std::string ConvertLanguageToConfigString(std::string_view languageName);
    /// Same as `ConvertLanguageToConfigString` (the older spelling).
    [[nodiscard]] static std::string ConverLanguageToConfigString(std::string_view languageName)
    {
        return ConvertLanguageToConfigString(languageName);
    }
};

}  // namespace Halvern::Localization::Configuration
