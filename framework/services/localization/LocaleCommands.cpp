/*
 * Keeps an older scene command working by logging a warning on each call and then passing the same
 * parameter to its replacement.
 */
#include "framework/services/localization/LocaleCommands.h"

#include "framework/core/Log.h"
#include "framework/services/localization/LocalizationCommands.h"

namespace Halvern::Localization {

void LocaleCommands::SetActiveLanguage(const LanguageParam& languageParam)
{
    HALVERN_LOG.Warning(
        "LocaleCommands is obsolete and will be removed in the future. Use LocalizationCommands instead.");
    LocalizationCommands::SetActiveLanguage(languageParam);
}

}  // namespace Halvern::Localization
