#pragma once

#include <memory>

#include "framework/services/localization/ILocalizationService.h"

namespace Halvern::Localization {

/// Return the localization service when one is bound to the facade's localization slot and has started; null
/// otherwise (no framework, not started yet, or stopped). Main thread.
[[nodiscard]] std::shared_ptr<ILocalizationService> RunningLocalizationService();

}  // namespace Halvern::Localization
