#pragma once

#include <optional>
#include <vector>

#include "framework/core/logging/ILoggerOutputConfig.h"
#include "framework/core/reflection/Object.h"

namespace Halvern::FilteredLogger {

/// The built-in configuration: every severity to the engine console (`EngineConsoleOutput`), no category filters.
/// The logger keeps it active until a configuration that disables the built-in output is added.
class DefaultOutputConfig : public Object, public ILoggerOutputConfig {
    HALVERN_OBJECT(DefaultOutputConfig)

    /// Return none: no category filters.
    [[nodiscard]] std::optional<std::vector<CategoryConfig>> Categories() override { return std::nullopt; }
    /// Return every severity.
    [[nodiscard]] Severity TypeFilter() const override { return kEverySeverity; }
    /// Return `EngineConsoleOutput`.
    [[nodiscard]] const TypeInfo* OutputProviderType() const override;
    /// Return false.
    [[nodiscard]] bool DisableBuiltInOutput() const override { return false; }
};

}  // namespace Halvern::FilteredLogger
