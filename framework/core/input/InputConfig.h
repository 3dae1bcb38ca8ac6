#pragma once

#include <string>
#include <string_view>

#include "framework/core/config/ConfigNode.h"

namespace Halvern::Input {

/// The input service's settings, under "inputConfig".
class InputConfig : public Config::ConfigNode {
    HALVERN_OBJECT(InputConfig)

    static constexpr std::string_view kKey = "inputConfig";  ///< The node's key in the configuration.

    bool createEventSystem = true;  ///< Create the user-interface event system at the service's start.

    /// Return "inputConfig".
    [[nodiscard]] std::string Key() const override { return std::string(kKey); }
};

}  // namespace Halvern::Input
