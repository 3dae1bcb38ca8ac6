#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/core/reflection/Object.h"
#include "framework/services/localization/configuration/TranslationKeyValue.h"

namespace Halvern::Localization::Configuration {

/// The translated texts of one language.
class LanguageTranslations : public Object {
    HALVERN_OBJECT(LanguageTranslations)

    std::string languageName;                                                ///< The language's identifier.
    std::vector<std::shared_ptr<TranslationKeyValue>> translationKeyValues;  ///< Its texts, in order.

    LanguageTranslations() = default;
};

}  // namespace Halvern::Localization::Configuration
