#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/core/config/ConfigNode.h"
#include "framework/core/config/ServicesConfig.h"

namespace Halvern::Config {

/// The framework start's settings, under "servicesFacade": whether the framework starts by itself, how remote
/// configuration is handled, which service implementations run and which failed services may not stop the start.
class ServicesFacadeConfigNode : public ConfigNode {
    HALVERN_OBJECT(ServicesFacadeConfigNode)

    static constexpr std::string_view kKey = "servicesFacade";  ///< The node's key in the configuration.
    /// The full name of the default remote configuration handler.
    static constexpr std::string_view kDefaultRemoteConfigHandlerTypeName =
        "Halvern.Initialization.PluginsRemoteConfigHandler";

    bool initializeCoreAutomatically = true;  ///< Start the framework without being asked.
    /// The full name of the remote configuration handler.
    std::string remoteConfigHandlerTypeName{kDefaultRemoteConfigHandlerTypeName};
    bool waitForRemoteConfig = false;                            ///< Wait for remote configuration at start.
    ServicesConfig servicesConfig;                               ///< The service implementations.
    std::vector<std::string> ignoredInitializationFailureTypes;  ///< Services whose failure is tolerated.

    /// Return "servicesFacade".
    [[nodiscard]] std::string Key() const override { return std::string(kKey); }
    /// Return false: these values never come from a spreadsheet.
    [[nodiscard]] bool SupportsGoogleSheets() const override { return false; }
};

}  // namespace Halvern::Config
