#pragma once

#include <cstdint>
#include <string>

namespace Halvern::CrossPromo {

/// The four house-ad units. The values are fixed: configuration, log lines and callers pass them as numbers.
enum class AdUnit : std::int32_t {
    EmbeddedSquare = 0,  ///< The video square embedded in the shop.
    Banner = 1,
    Interstitial = 2,
    Rewarded = 3,
};

/// The number of units; every valid value is below it.
inline constexpr std::int32_t kAdUnitCount = 4;

/// Return whether `unit` is one of the four units (a cast from outside data may be anything).
[[nodiscard]] constexpr bool IsValidAdUnit(AdUnit unit)
{
    return static_cast<std::int32_t>(unit) >= 0 && static_cast<std::int32_t>(unit) < kAdUnitCount;
}

/// Return the unit's value name ("EmbeddedSquare", "Banner", ...), as log lines print a unit; any other value as
/// its number.
[[nodiscard]] std::string AdUnitName(AdUnit unit);

}  // namespace Halvern::CrossPromo
