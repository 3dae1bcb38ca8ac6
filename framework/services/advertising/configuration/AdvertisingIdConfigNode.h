#pragma once

#include <string>
#include <string_view>

#include "framework/core/config/ConfigNode.h"
#include "framework/services/privacy/ConsentStatus.h"

namespace Halvern::AdvertisingId::Configuration {

/// Settings of the advertising-identifier service in an editor, under "advertising_id". The device service reads
/// none of them. Main thread.
class AdvertisingIdConfigNode : public Config::ConfigNode {
    HALVERN_OBJECT(AdvertisingIdConfigNode)

    static constexpr std::string_view kKey = "advertising_id";  ///< The node's key.

    bool maskAdvertisingIdConsentValueWhenNotRequired = true;  ///< Editor: hide the status where none is needed.
    /// Editor: the status an editor answers with.
    Privacy::ConsentStatus editorAdvertisingIdConsentStatus = Privacy::ConsentStatus::Granted;
    std::string editorAdvertisingId;  ///< Editor: the identifier an editor answers with; a new random GUID.

    /// Make the node with a fresh random editor identifier.
    AdvertisingIdConfigNode();

    /// Return "advertising_id".
    [[nodiscard]] std::string Key() const override { return std::string(kKey); }
};

}  // namespace Halvern::AdvertisingId::Configuration
