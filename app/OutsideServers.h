#pragma once

#include <string>
#include <string_view>

#include "servers/AssetServer.h"
#include "servers/LoopbackServer.h"
#include "servers/RemoteConfigServer.h"

namespace App {

/// The outside servers the game talks to, stood in for in-process on loopback so that every feature works offline:
/// the asset server and the studio's remote-configuration source (later issues add theirs). They serve on a thread
/// of their own from construction until destruction.
class OutsideServers {
public:
    /// The shipped remote configuration the source serves: a JSON object of names to texts.
    static constexpr std::string_view kRemoteConfigResource = "Servers/remoteConfig";

    /// Start serving; publish the shipped remote configuration (read through the engine's resources, so the engine
    /// must be running). A missing or malformed file is logged and serves an empty configuration.
    OutsideServers();
    OutsideServers(const OutsideServers&) = delete;
    OutsideServers& operator=(const OutsideServers&) = delete;

    /// Return the URL the remote-configuration client fetches.
    [[nodiscard]] std::string RemoteConfigUrl() const { return remoteConfig.Url(); }
    /// Return the asset server's URL, as an asset configuration names it.
    [[nodiscard]] std::string AssetServerUrl() const { return assets.ServerUrl(); }

private:
    Servers::LoopbackServer server;
    Servers::AssetServer assets{server};
    Servers::RemoteConfigServer remoteConfig{server};
};

}  // namespace App
