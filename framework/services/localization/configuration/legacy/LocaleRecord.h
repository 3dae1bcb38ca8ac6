#pragma once

#include "framework/services/localization/configuration/TranslationKeyValue.h"

// Registered as "Halvern.Localization.Config.LocaleRecord". The C++ namespace differs from the registered one because a
// namespace "Config" inside Halvern::Localization would hide Halvern::Config there.
namespace Halvern::Localization::LegacyConfig {

/// The older name of `Configuration::TranslationKeyValue`, kept so stored text naming it still reads; no behaviour of
/// its own.
class LocaleRecord : public Configuration::TranslationKeyValue {
    HALVERN_OBJECT(LocaleRecord)
};

}  // namespace Halvern::Localization::LegacyConfig
