#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/core/reflection/Object.h"
#include "framework/services/localization/configuration/LanguageTranslations.h"

namespace Halvern::Localization::Configuration {

/// Editor tooling only: a translation spreadsheet as it was last read. Never read at run time.
class TranslationsGoogleSheetCache : public Object {
    HALVERN_OBJECT(TranslationsGoogleSheetCache)

    std::string translationsSheetUrl;                              ///< The spreadsheet's address.
    std::string translationsSheetName;                             ///< The sheet's name.
    std::vector<std::shared_ptr<LanguageTranslations>> languages;  ///< The texts read from it.

    TranslationsGoogleSheetCache() = default;
};

}  // namespace Halvern::Localization::Configuration
