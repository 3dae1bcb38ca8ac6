#pragma once

namespace Halvern::Localization {

class LanguageParam;

/// Scene-event commands of the localization. Main thread.
class LocalizationCommands {
public:
    LocalizationCommands() = delete;

    /// Make the parameter's language active (`ILocalizationService::SetActiveLanguage` by name); nothing without a
    /// running service.
    static void SetActiveLanguage(const LanguageParam& languageParam);
};

}  // namespace Halvern::Localization
