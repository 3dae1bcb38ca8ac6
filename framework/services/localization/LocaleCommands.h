#pragma once

namespace Halvern::Localization {

class LanguageParam;

/// The older commands holder: each command warns that it is obsolete, then does what `LocalizationCommands` does.
class LocaleCommands {
public:
    LocaleCommands() = delete;

    /// Log the obsolescence warning, then `LocalizationCommands::SetActiveLanguage`.
    static void SetActiveLanguage(const LanguageParam& languageParam);
};

}  // namespace Halvern::Localization
