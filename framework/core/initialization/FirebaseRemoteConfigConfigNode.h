#pragma once

#include <string>
#include <string_view>

#include "framework/core/config/ConfigNode.h"
#include "framework/core/initialization/RemoteConfigEditorMode.h"

namespace Halvern::Initialization {

/// The remote-configuration handler's settings, under "core_firebaseRemoteConfig". The editor-mode fields only
/// configure a client outside a device build; nothing in the program reads them.
class FirebaseRemoteConfigConfigNode : public Config::ConfigNode {
    HALVERN_OBJECT(FirebaseRemoteConfigConfigNode)

    static constexpr std::string_view kKey = "core_firebaseRemoteConfig";  ///< The node's key.

    RemoteConfigEditorMode remoteConfigEditorMode = RemoteConfigEditorMode::Disabled;  ///< Editor client settings.
    std::string appId;      ///< Editor client: the application id.
    std::string apiKey;     ///< Editor client: the API key.
    std::string projectId;  ///< Editor client: the project id.
    /// The remote parameter whose value is the configuration patch; empty switches patching off.
    std::string coreDiffKey = "CORE_CONFIG_DIFF";

    /// Return "core_firebaseRemoteConfig".
    [[nodiscard]] std::string Key() const override { return std::string(kKey); }
};

}  // namespace Halvern::Initialization
