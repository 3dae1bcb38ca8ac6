#pragma once

#include <memory>

#include "engine/Event.h"
#include "framework/core/logging/ILoggerOutputConfig.h"

namespace Halvern::FilteredLogger {

/// Supplies an output configuration to the logger, and tells it when that configuration changes.
///
/// The logger finds its loaders in the type registry (every registered concrete type implementing this interface,
/// made with its parameterless factory) when it is built, asks each for its configuration once, and follows
/// `LoggerOutputConfigChangedFrom` afterwards. `Load` runs while the logger is being built: what it logs goes to
/// the engine console. Main thread.
class ILoggerOutputConfigLoader {
public:
    /// Raised with (new configuration, old configuration) when the loader's configuration changes; either may be
    /// null. The logger removes the old one and adds the new one.
    using ConfigChangedEvent =
        Engine::Event<const std::shared_ptr<ILoggerOutputConfig>&, const std::shared_ptr<ILoggerOutputConfig>&>;

    virtual ~ILoggerOutputConfigLoader() = default;

    /// Return the event raised when the configuration changes (add and remove `Delegate`s on it).
    [[nodiscard]] virtual ConfigChangedEvent& LoggerOutputConfigChangedFrom() = 0;
    /// Return whether the logger should derive categories from the call site for this loader's configuration.
    [[nodiscard]] virtual bool AutogenerateCategories() const = 0;
    /// Return the configuration to add, or null when the loader has none. An error it raises is written to the
    /// engine console and the loader is skipped.
    [[nodiscard]] virtual std::shared_ptr<ILoggerOutputConfig> Load() = 0;
};

}  // namespace Halvern::FilteredLogger
