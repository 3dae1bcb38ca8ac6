/*
 * Passes the language name carried by a scene event to the running service, which resolves it and
 * makes the switch.
 */
#include "framework/services/localization/LocalizationCommands.h"

#include "framework/services/localization/LanguageParam.h"
#include "framework/services/localization/RunningLocalizationService.h"

namespace Halvern::Localization {

void LocalizationCommands::SetActiveLanguage(const LanguageParam& languageParam)
{
    if (const auto service = RunningLocalizationService()) service->SetActiveLanguage(languageParam.language);
}

}  // namespace Halvern::Localization
