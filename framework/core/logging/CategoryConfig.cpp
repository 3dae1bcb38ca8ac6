/*
 * Stores one filter's values and folds separate severity flags into a combined mask; the array
 * overload forwards to the three-argument one.
 */
#include "framework/core/logging/CategoryConfig.h"

#include <utility>

namespace Halvern::FilteredLogger {

CategoryConfig::CategoryConfig(std::string category, Severity logTypeFilter, std::uint32_t minimumPriority)
    : category(std::move(category)), logTypeFilter(logTypeFilter), minimumPriority(minimumPriority)
{
}

Severity CategoryConfig::EvaluateSeverityFilter(bool info, bool warning, bool error)
{
    // Each set flag adds its bit: info and error without warning give 1 | 4 = 5, and three false
    // flags leave `None`.
    Severity filter = Severity::None;
    if (info) filter = filter | Severity::Info;
    if (warning) filter = filter | Severity::Warning;
    if (error) filter = filter | Severity::Error;
    return filter;
}

Severity CategoryConfig::EvaluateSeverityFilter(const std::array<bool, 3>& flags)
{
    return EvaluateSeverityFilter(flags[0], flags[1], flags[2]);
}

}  // namespace Halvern::FilteredLogger
