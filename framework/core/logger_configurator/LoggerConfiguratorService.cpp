/*
 * Hands out the node in the loader's process-wide slot; starting and stopping do no work and call
 * their callback before returning, so initialization itself loads nothing.
 */
#include "framework/core/logger_configurator/LoggerConfiguratorService.h"

#include "framework/core/logger_configurator/LoggerConfiguratorOutputLoader.h"

namespace Halvern::FilteredLoggerConfigurator {

std::shared_ptr<LoggerConfiguratorConfigNode> LoggerConfiguratorService::LoggerOutputConfig() const
{
    return LoggerConfiguratorOutputLoader::ConfigNode();
}

void LoggerConfiguratorService::OnInitialize(InitializeCallback done)
{
    done(true);
}

void LoggerConfiguratorService::OnDeinitialize(DeinitializeCallback done)
{
    done();
}

}  // namespace Halvern::FilteredLoggerConfigurator
