#pragma once

#include "framework/core/logger_configurator/LoggerConfiguratorConfigNode.h"

namespace Halvern::FilteredLoggerConfigurator {

/// The logger configurator's node under the name the configurator service hands out; it adds nothing.
class LoggerOutputConfig : public LoggerConfiguratorConfigNode {
    HALVERN_OBJECT(LoggerOutputConfig)
};

}  // namespace Halvern::FilteredLoggerConfigurator
