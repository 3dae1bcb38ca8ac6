#pragma once

#include <optional>
#include <vector>

#include "framework/core/logging/CategoryConfig.h"
#include "framework/core/logging/Severity.h"

namespace Halvern {
class TypeInfo;
}

namespace Halvern::FilteredLogger {

/// The settings of one logger output: which output to write to, the severities it shows, its category filters,
/// and whether it replaces the built-in engine-console output.
///
/// The logger reads these when the configuration is added (`Logger::AddConfig`) and keeps what it read: a change
/// reaches the logger only when the configuration is removed and added again, as its loader does on a patch.
/// Main thread.
class ILoggerOutputConfig {
public:
    virtual ~ILoggerOutputConfig() = default;

    /// Return the category filters, or none when the output has no category filters.
    [[nodiscard]] virtual std::optional<std::vector<CategoryConfig>> Categories() = 0;
    /// Return the severities the output shows.
    [[nodiscard]] virtual Severity TypeFilter() const = 0;
    /// Return the type of output to write to (a registered type implementing `ILoggerOutput`), or null when the
    /// configured name resolves to no type.
    [[nodiscard]] virtual const TypeInfo* OutputProviderType() const = 0;
    /// Return whether this output replaces the built-in engine-console output while it is active.
    [[nodiscard]] virtual bool DisableBuiltInOutput() const = 0;
};

}  // namespace Halvern::FilteredLogger
