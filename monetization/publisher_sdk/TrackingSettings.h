#pragma once

#include <string>
#include <string_view>

namespace Lx {

/// Where the publisher SDK's trackers send: the impression server's base address and the page fetched to learn
/// whether the device is online. Both are settings of the framework configuration's node "LxSDK.Tracking", so a
/// deployment (or the program's loopback stand-ins) names them. A setting left out is empty, and an empty address is
/// never sent: the probe then counts as failed and the uploads keep their records for later, so nothing reaches a
/// third party unless configured. A plain value. Read on the main thread.
struct TrackingSettings {
    static constexpr std::string_view kNode = "LxSDK.Tracking";                           ///< The configuration node.
    static constexpr std::string_view kImpressionServerUrlKey = "impressionServerUrl";    ///< Its base address.
    static constexpr std::string_view kConnectivityProbeUrlKey = "connectivityProbeUrl";  ///< Its probe page.
    /// Base address of the impression uploads; the upload paths ("send-data/...") follow it. Empty: none.
    std::string impressionServerUrl;
    /// Page whose answer tells that the device is online. Empty: none.
    std::string connectivityProbeUrl;

    /// Return the settings of the framework configuration the SDK reaches (`LxSDK::Framework`); empty where it has
    /// none.
    [[nodiscard]] static TrackingSettings Read();
};

}  // namespace Lx
