#pragma once

#include <string>
#include <string_view>

#include "servers/AdServer.h"
#include "servers/AssetServer.h"
#include "servers/LoopbackServer.h"
#include "servers/RemoteConfigServer.h"

namespace App {

/// The outside servers the game talks to, stood in for in-process on loopback so that every feature works offline:
/// the asset server, the studio's remote-configuration source and the cross-promotion ad server (later issues add
/// theirs). They serve on a thread of their own from construction until destruction.
class OutsideServers {
public:
    /// The shipped remote configuration the source serves: a JSON object of names to texts.
    static constexpr std::string_view kRemoteConfigResource = "Servers/remoteConfig";
    /// The ad server's shipped queue replies: a JSON object of app ids to replies.
    static constexpr std::string_view kAdQueuesResource = "Servers/CrossPromo/queues";
    /// The folder of the ad server's shipped creatives.
    static constexpr std::string_view kCreativesFolder = "Servers/CrossPromo/";

    /// Start serving; publish the shipped remote configuration, queue replies and creatives (read through the
    /// engine's resources, so the engine must be running). A missing or malformed file is logged and serves
    /// nothing in its place.
    OutsideServers();
    OutsideServers(const OutsideServers&) = delete;
    OutsideServers& operator=(const OutsideServers&) = delete;

    /// Return the URL the remote-configuration client fetches.
    [[nodiscard]] std::string RemoteConfigUrl() const { return remoteConfig.Url(); }
    /// Return the asset server's URL, as an asset configuration names it.
    [[nodiscard]] std::string AssetServerUrl() const { return assets.ServerUrl(); }
    /// Return the ad server's base address, as the connector's configuration names it.
    [[nodiscard]] std::string AdServiceUrl() const { return ads.ServiceUrl(); }
    /// Return the ad server stand-in, for a test to read what it received.
    [[nodiscard]] const Servers::AdServer& Ads() const { return ads; }

private:
    void PublishRemoteConfig();
    void PublishAds();

    Servers::LoopbackServer server;
    Servers::AssetServer assets{server};
    Servers::RemoteConfigServer remoteConfig{server};
    Servers::AdServer ads{server};
};

}  // namespace App
