#pragma once

#include <memory>
#include <vector>

#include "engine/Event.h"
#include "framework/core/logging/ILoggerOutputConfig.h"
#include "framework/core/logging/ILoggerOutputConfigLoader.h"

namespace Halvern::FilteredLogger {

class Logger;

/// Connects a logger to its loaders: asks each for its configuration once, adds what they return, and follows
/// their change events for as long as it lives. Made and owned by the `Logger`.
///
/// The loaders come from the type registry (`FindLoaders`): every registered type that implements
/// `ILoggerOutputConfigLoader` and is neither abstract nor an interface, made with its parameterless factory, in
/// registration order. The registry holds only what modules register, so there is no list of platform modules to
/// leave out. Main thread.
class LoggerOutputInitializer {
public:
    using LoaderList = std::vector<std::shared_ptr<ILoggerOutputConfigLoader>>;

    /// Return a new instance of every registered loader type; one that cannot be made is written to the engine
    /// console and left out.
    [[nodiscard]] static LoaderList FindLoaders();

    /// For each loader in order: follow its change event, ask `Load`, and add a returned configuration to the
    /// logger. A loader whose `Load` fails is written to the engine console and skipped. Then set the logger's
    /// `AutogenerateCategories`: on when there is no loader, else the OR of the flags of the loaders that returned
    /// a configuration.
    LoggerOutputInitializer(Logger& logger, LoaderList loaders);
    LoggerOutputInitializer(const LoggerOutputInitializer&) = delete;
    LoggerOutputInitializer& operator=(const LoggerOutputInitializer&) = delete;
    /// Leave every loader's change event.
    ~LoggerOutputInitializer();

    /// Return the loaders, in the order they were asked.
    [[nodiscard]] const LoaderList& Loaders() const { return loaders; }

private:
    using ChangeHandler =
        Engine::Delegate<const std::shared_ptr<ILoggerOutputConfig>&, const std::shared_ptr<ILoggerOutputConfig>&>;

    /// Handle a loader's change: replace the old configuration by the new one, then take the OR of every loader's
    /// flag. Runs inside a configuration patch, so nothing may escape it.
    void OnLoggerOutputConfigChangedFrom(const std::shared_ptr<ILoggerOutputConfig>& newConfig,
                                         const std::shared_ptr<ILoggerOutputConfig>& oldConfig);

    Logger& logger;
    LoaderList loaders;
    ChangeHandler changeHandler;  // one identity, so that leaving the events removes exactly ours
};

}  // namespace Halvern::FilteredLogger
