#pragma once

#include <string>

#include "framework/core/services/ICoreService.h"

namespace Halvern::Plugins {

/// The framework's service of native plugins. No implementation runs in this system; the framework start-up
/// reports through it only when one exists. Main thread.
class IPluginsService : public virtual ICoreService {
public:
    /// Send an analytics event without parameters through the plugins' tracking.
    virtual void LogEvent(const std::string& name) = 0;
};

}  // namespace Halvern::Plugins
