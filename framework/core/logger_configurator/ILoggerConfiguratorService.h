#pragma once

#include "framework/core/services/ICoreService.h"

namespace Halvern::FilteredLoggerConfigurator {

/// The framework service that sets the filtered logger up from the configuration; services that log at their start
/// wait for it (their after list names it).
class ILoggerConfiguratorService : public virtual ICoreService {};

}  // namespace Halvern::FilteredLoggerConfigurator
