#pragma once

#include <string>
#include <string_view>

#include "framework/core/config/ConfigNode.h"

namespace Halvern::Config {

/// The diagnostics settings, under "diagnostics": whether detected misuse raises errors (`Exceptions`, which
/// follows the tree value "diagnostics/throwExceptions" and its patches).
class DiagnosticsConfig : public ConfigNode {
    HALVERN_OBJECT(DiagnosticsConfig)

    static constexpr std::string_view kKey = "diagnostics";  ///< The node's key in the configuration.

    bool throwExceptions = true;  ///< Raise detected misuse as errors (else only log it).

    /// Return "diagnostics".
    [[nodiscard]] std::string Key() const override { return std::string(kKey); }
    /// Return false: these values never come from a spreadsheet.
    [[nodiscard]] bool SupportsGoogleSheets() const override { return false; }
};

}  // namespace Halvern::Config
