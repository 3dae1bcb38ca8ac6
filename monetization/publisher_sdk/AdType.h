#pragma once

#include <string_view>

namespace Lx {

/// The kinds of ad across the SDK; each value's name is its analytics "ad_type" value.
enum class AdType { interstitial = 0, rewarded = 1, banner = 2 };

/// Return the value's name: "interstitial", "rewarded" or "banner".
[[nodiscard]] constexpr std::string_view AdTypeName(AdType type)
{
    switch (type) {
        case AdType::interstitial:
            return "interstitial";
        case AdType::rewarded:
            return "rewarded";
        case AdType::banner:
            return "banner";
    }
    return "";
}

}  // namespace Lx
