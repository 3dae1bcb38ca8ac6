#pragma once

#include "framework/services/localization/configuration/TranslationsGoogleSheetCache.h"

// Registered as "Halvern.Localization.Config.LocaleDoc". The C++ namespace differs from the registered one because a
// namespace "Config" inside Halvern::Localization would hide Halvern::Config there.
namespace Halvern::Localization::LegacyConfig {

/// The older name of `Configuration::TranslationsGoogleSheetCache`, kept so stored text naming it still reads; no
/// behaviour of its own.
class LocaleDoc : public Configuration::TranslationsGoogleSheetCache {
    HALVERN_OBJECT(LocaleDoc)
};

}  // namespace Halvern::Localization::LegacyConfig
