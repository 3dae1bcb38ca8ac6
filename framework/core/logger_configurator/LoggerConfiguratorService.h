#pragma once

#include <memory>

#include "framework/core/logger_configurator/ILoggerConfiguratorService.h"
#include "framework/core/logger_configurator/LoggerConfiguratorConfigNode.h"
#include "framework/core/services/AsyncCoreService.h"

namespace Halvern::FilteredLoggerConfigurator {

/// The logger configurator's framework service. The logger does not depend on it (its loader is found by the
/// logger itself and reads the framework configuration); services that log at their start name it in their
/// after list so they start once the logger's settings are in place. It starts and stops at once. Main thread.
class LoggerConfiguratorService : public AsyncCoreService, public virtual ILoggerConfiguratorService {
    HALVERN_OBJECT(LoggerConfiguratorService)

    /// Return the node the logger's loader took from the configuration, or null before it loaded one.
    [[nodiscard]] std::shared_ptr<LoggerConfiguratorConfigNode> LoggerOutputConfig() const;

protected:
    /// Report success at once.
    void OnInitialize(InitializeCallback done) override;
    /// Report the stop at once.
    void OnDeinitialize(DeinitializeCallback done) override;
};

}  // namespace Halvern::FilteredLoggerConfigurator
