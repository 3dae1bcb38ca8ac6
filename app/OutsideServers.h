#pragma once

#include <string>
#include <string_view>

#include "engine/Connection.h"
#include "servers/AdServer.h"
#include "servers/AssetServer.h"
#include "servers/ImpressionServer.h"
#include "servers/LoopbackServer.h"
#include "servers/ProbeServer.h"
#include "servers/RemoteConfigServer.h"

namespace Halvern::Config {
class Config;
}

namespace App {

/// The outside servers the game talks to, stood in for in-process on loopback so that every feature works offline:
/// the asset server, the studio's remote-configuration source, the cross-promotion ad server, the publisher's
/// impression server and the page the publisher SDK probes to learn whether it is online. They serve on a thread of
/// their own from construction until destruction.
class OutsideServers {
public:
    /// The shipped remote configuration the source serves: a JSON object of names to texts.
    static constexpr std::string_view kRemoteConfigResource = "Servers/remoteConfig";
    /// The ad server's shipped queue replies: a JSON object of app ids to replies.
    static constexpr std::string_view kAdQueuesResource = "Servers/CrossPromo/queues";
    /// The folder of the ad server's shipped creatives.
    static constexpr std::string_view kCreativesFolder = "Servers/CrossPromo/";
    /// Where the shipped configuration names the stand-ins (the ad server, the impression server, the probe):
    /// loopback on port 0, a port no server listens on, which stands for the one the stand-ins got.
    static constexpr std::string_view kShippedStandIns = "http://127.0.0.1:0/";

    /// Start serving; publish the shipped remote configuration, queue replies and creatives (read through the
    /// engine's resources, so the engine must be running). A missing or malformed file is logged and serves
    /// nothing in its place. From the next framework start on (make these before it), the framework's configuration
    /// names these stand-ins where the shipped one names `kShippedStandIns`.
    OutsideServers();
    OutsideServers(const OutsideServers&) = delete;
    OutsideServers& operator=(const OutsideServers&) = delete;

    /// Return the URL the remote-configuration client fetches.
    [[nodiscard]] std::string RemoteConfigUrl() const { return remoteConfig.Url(); }
    /// Return the asset server's URL, as an asset configuration names it.
    [[nodiscard]] std::string AssetServerUrl() const { return assets.ServerUrl(); }
    /// Return the ad server's base address, as the connector's configuration names it.
    [[nodiscard]] std::string AdServiceUrl() const { return ads.ServiceUrl(); }
    /// Return the ad server stand-in, for a test to read what it received or to publish other replies.
    [[nodiscard]] Servers::AdServer& Ads() { return ads; }
    /// Return the impression server stand-in, for a test to read the uploads or to script answers.
    [[nodiscard]] Servers::ImpressionServer& Impressions() { return impressions; }
    /// Return the URL of the connectivity probe.
    [[nodiscard]] std::string ProbeUrl() const { return probe.Url(); }
    /// Return the server every stand-in serves on, for a test to script a path.
    [[nodiscard]] Servers::LoopbackServer& Server() { return server; }

    /// Point the stand-in addresses of `config` that name `kShippedStandIns` (the connector's "serviceUrl" and
    /// "bannerHtmlContainer", the tracking node's "impressionServerUrl" and "connectivityProbeUrl") at `baseUrl`
    /// (which ends with '/'), keeping what follows; any other address stays as it is.
    static void PointAtStandIns(Halvern::Config::Config& config, const std::string& baseUrl);

private:
    void PublishRemoteConfig();
    void PublishAds();

    Servers::LoopbackServer server;
    Servers::AssetServer assets{server};
    Servers::RemoteConfigServer remoteConfig{server};
    Servers::AdServer ads{server};
    Servers::ImpressionServer impressions{server};
    Servers::ProbeServer probe{server};
    Engine::ScopedConnection pointing;  // at every framework start
};

}  // namespace App
