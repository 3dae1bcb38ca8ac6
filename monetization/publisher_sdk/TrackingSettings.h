#pragma once

#include <string>
#include <string_view>

namespace Lx {

/// Where the publisher SDK's trackers send: the impression server's base address and the page fetched to learn
/// whether the device is online. Both are settings of the framework configuration's node "LxSDK.Tracking", so a
/// deployment (or the program's loopback stand-ins) names them; what the node lacks keeps a default that never
/// resolves, so nothing reaches a third party unless configured. A plain value. Read on the main thread.
struct TrackingSettings {
    static constexpr std::string_view kNode = "LxSDK.Tracking";                           ///< The configuration node.
    static constexpr std::string_view kImpressionServerUrlKey = "impressionServerUrl";    ///< Its base address.
    static constexpr std::string_view kConnectivityProbeUrlKey = "connectivityProbeUrl";  ///< Its probe page.
    /// The impression server when none is configured: a placeholder of the deployment.
    static constexpr std::string_view kDefaultImpressionServerUrl = "https://impressions.lxsdk.invalid/";
    /// The probe page when none is configured: a placeholder like the server's address.
    static constexpr std::string_view kDefaultConnectivityProbeUrl = "https://probe.lxsdk.invalid/";

    /// Base address of the impression uploads; the upload paths ("send-data/...") follow it.
    std::string impressionServerUrl = std::string(kDefaultImpressionServerUrl);
    /// Page whose answer tells that the device is online.
    std::string connectivityProbeUrl = std::string(kDefaultConnectivityProbeUrl);

    /// Return the settings of the loaded framework configuration, with the defaults for what it lacks (all of them
    /// when no configuration is loaded).
    [[nodiscard]] static TrackingSettings Read();
};

}  // namespace Lx
