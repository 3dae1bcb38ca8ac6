#pragma once

#include <string_view>

namespace Lx {

/// The publisher SDK's version, as crash reports and attribution carry it.
struct LxSDKVersion {
    static constexpr std::string_view Version = "1.44.2";  ///< The version text.
};

}  // namespace Lx
