#pragma once

#include <string>
#include <string_view>

#include "framework/core/config/ConfigNode.h"

namespace Halvern::Initialization {

/// The plugins handler's settings, under "PluginsRemoteHandlerConfig".
class PluginsRemoteHandlerConfig : public Config::ConfigNode {
    HALVERN_OBJECT(PluginsRemoteHandlerConfig)

    static constexpr std::string_view kKey = "PluginsRemoteHandlerConfig";  ///< The node's key.

    /// The remote parameter whose value is the configuration patch; empty switches patching off.
    std::string coreDiffKey = "CORE_CONFIG_DIFF";

    /// Return "PluginsRemoteHandlerConfig".
    [[nodiscard]] std::string Key() const override { return std::string(kKey); }
};

}  // namespace Halvern::Initialization
