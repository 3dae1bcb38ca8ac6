#pragma once

#include <cstdint>
#include <string>

namespace Halvern::Privacy {

/// The user's answer for one single consent type; stored as its number.
enum class ConsentStatus : std::int32_t {
    Unknown = 0,  ///< Never asked, or the answer is not known yet.
    Granted = 1,
    Denied = 2,
};

/// Return the status's name ("Granted"), or its decimal number for a value without a name.
[[nodiscard]] std::string ToString(ConsentStatus status);

}  // namespace Halvern::Privacy
