#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace Halvern::Firebase {

/// One value of an analytics event parameter: a text, a whole number or a double.
using AnalyticsParameterValue = std::variant<std::string, std::int64_t, double>;

/// The parameters of an analytics event, by name.
using AnalyticsParameters = std::map<std::string, AnalyticsParameterValue>;

}  // namespace Halvern::Firebase
