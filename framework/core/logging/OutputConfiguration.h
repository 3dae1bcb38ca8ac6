#pragma once

#include <memory>
#include <vector>

#include "framework/core/logging/CategoryConfig.h"
#include "framework/core/logging/ILoggerOutput.h"
#include "framework/core/logging/ILoggerOutputConfig.h"
#include "framework/core/logging/Severity.h"

namespace Halvern {
class TypeInfo;
}

namespace Halvern::FilteredLogger {

/// The logger's record of one active output: the configuration, the output it writes to, and what the logger read
/// from the configuration when it was added.
///
/// Immutable once made: logging threads read it without a lock while the main thread replaces the logger's list.
/// That is why the filter and the flag are copies: a patch that changes the configuration in place reaches the
/// logger only through its loader's change event, which makes a new record.
struct OutputConfiguration {
    std::shared_ptr<ILoggerOutputConfig> config;  ///< The configuration (identity decides add and remove).
    std::shared_ptr<ILoggerOutput> output;        ///< Never null; shared by configurations of one output type.
    const TypeInfo* outputType = nullptr;         ///< The configuration's output type when it was added.
    Severity typeFilter = kEverySeverity;         ///< The configuration's `TypeFilter` when it was added.
    bool disablesBuiltInOutput = false;           ///< The configuration's `DisableBuiltInOutput` when it was added.
    /// The category filters, most dot-separated parts first (stable), each name once; never null, maybe empty.
    std::vector<CategoryConfig> sortedCategories;
};

}  // namespace Halvern::FilteredLogger
