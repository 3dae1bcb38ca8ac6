#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/config/ConfigNode.h"
#include "framework/services/privacy/configuration/ConsentTypeViewConfiguration.h"

namespace Halvern::Privacy::Configuration {

/// The consent service's settings, under "consent": the views per type, the management view and the status
/// store. No defaults: a missing value is empty.
class ConsentConfigNode : public Config::ConfigNode {
    HALVERN_OBJECT(ConsentConfigNode)

    static constexpr std::string_view kKey = "consent";  ///< The node's key in the configuration.

    /// Which view asks for which types, in priority-independent order; none when the configuration has no list
    /// (then every unknown type counts for the automatic asking).
    std::optional<std::vector<ConsentTypeViewConfiguration>> consentTypeViewConfigurations;
    std::string consentManagementViewTypeName;  ///< Full type name of the view `OpenConsentManagementAsync` shows.
    std::string consentStatusDataTypeName;      ///< Full type name of the consent status store.

    /// Return "consent".
    [[nodiscard]] std::string Key() const override { return std::string(kKey); }
};

}  // namespace Halvern::Privacy::Configuration
