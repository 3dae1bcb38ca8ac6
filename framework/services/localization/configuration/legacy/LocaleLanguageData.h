#pragma once

#include "framework/services/localization/configuration/LanguageTranslations.h"

// Registered as "Halvern.Localization.Config.LocaleLanguageData". The C++ namespace differs from the registered one
// because a namespace "Config" inside Halvern::Localization would hide Halvern::Config there.
namespace Halvern::Localization::LegacyConfig {

/// The older name of `Configuration::LanguageTranslations`, kept so stored text naming it still reads; no behaviour of
/// its own.
class LocaleLanguageData : public Configuration::LanguageTranslations {
    HALVERN_OBJECT(LocaleLanguageData)
};

}  // namespace Halvern::Localization::LegacyConfig
