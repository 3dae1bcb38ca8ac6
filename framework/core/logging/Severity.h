#pragma once

#include <cstdint>

namespace Halvern::FilteredLogger {

/// Severities of log messages, as flags; a filter is a set of them.
enum class Severity : std::int32_t {
    None = 0,
    Info = 1,
    Warning = 2,
    Error = 4,
    All = 7,
};

/// The filter value that lets everything through: every bit but the sign bit, as the defaults use.
inline constexpr Severity kEverySeverity = static_cast<Severity>(2147483647);

constexpr Severity operator|(Severity a, Severity b)
{
    return static_cast<Severity>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr Severity operator&(Severity a, Severity b)
{
    return static_cast<Severity>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
/// Return whether the two sets share a severity.
constexpr bool Overlaps(Severity a, Severity b)
{
    return (a & b) != Severity::None;
}

}  // namespace Halvern::FilteredLogger
