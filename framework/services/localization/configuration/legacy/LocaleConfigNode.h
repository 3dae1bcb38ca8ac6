#pragma once

#include "framework/services/localization/configuration/LocalizationConfigNode.h"

// Registered as "Halvern.Localization.Config.LocaleConfigNode". The C++ namespace differs from the registered one
// because a namespace "Config" inside Halvern::Localization would hide Halvern::Config there.
namespace Halvern::Localization::LegacyConfig {

/// The older name of `Configuration::LocalizationConfigNode`, kept so stored text naming it still reads; no behaviour
/// of its own.
class LocaleConfigNode : public Configuration::LocalizationConfigNode {
    HALVERN_OBJECT(LocaleConfigNode)
};

}  // namespace Halvern::Localization::LegacyConfig
