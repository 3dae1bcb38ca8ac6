#pragma once

#include <string>
#include <string_view>

#include "framework/core/logging/Severity.h"
#include "framework/core/reflection/Object.h"

namespace Halvern {
class TypeInfo;
}

namespace Halvern::FilteredLoggerConfigurator {

/// The logger settings of one kind of build: which output to write to, the severities it shows, and whether
/// categories are derived from the call site. A reference record, so that a configuration patch updates it in
/// place. Main thread.
class BuildFilterSettings : public Object {
    HALVERN_OBJECT(BuildFilterSettings)

    /// The output of every build unless configured otherwise.
    static constexpr std::string_view kDefaultOutputType = "Halvern.FilteredLogger.EngineConsoleOutput";

    std::string outputType{kDefaultOutputType};  ///< Full type name of the output (former names resolve too).
    FilteredLogger::Severity typeFilter = FilteredLogger::kEverySeverity;  ///< Severities the output shows.
    bool autogenerateCategories = true;  ///< Whether categories are derived from the call site.

    /// Make settings that show everything on the engine console.
    BuildFilterSettings() = default;
    /// Make settings that show the severities of `typeFilter` on the engine console.
    explicit BuildFilterSettings(FilteredLogger::Severity typeFilter);

    /// Return the output type that `outputType` names, also under a former name; null when it names none.
    [[nodiscard]] const TypeInfo* OutputProviderType() const;
    /// Name the output type by its full name; null clears the name.
    void SetOutputProviderType(const TypeInfo* type);
};

}  // namespace Halvern::FilteredLoggerConfigurator
