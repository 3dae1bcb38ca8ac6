#pragma once

#include <string>
#include <string_view>

#include "framework/core/config/ConfigNode.h"

namespace Halvern {

/// The activity service's settings, under "activityConfig".
class ActivityConfig : public Config::ConfigNode {
    HALVERN_OBJECT(ActivityConfig)

    static constexpr std::string_view kKey = "activityConfig";  ///< The node's key in the configuration.

    std::string activityStateKey = "activity";  ///< The name of the activity state in the state service.

    /// Return "activityConfig".
    [[nodiscard]] std::string Key() const override { return std::string(kKey); }
};

}  // namespace Halvern
