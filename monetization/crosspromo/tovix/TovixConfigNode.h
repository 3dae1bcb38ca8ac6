#pragma once

#include <string>
#include <string_view>

#include "framework/core/config/ConfigNode.h"
#include "framework/core/config/IVersionedConfigNode.h"

namespace Halvern::CrossPromo::Tovix {

/// Settings of the connector to the publisher's cross-promotion ad server, under "CrossPromo.Tovix". Remote patches
/// may change them, so the addresses are only ever requested over http or https. Main thread.
class TovixConfigNode : public Config::ConfigNode, public Config::IVersionedConfigNode {
    HALVERN_OBJECT(TovixConfigNode)

    static constexpr std::string_view kKey = "CrossPromo.Tovix";  ///< The node's key.
    /// The ad server's address when none is configured: a placeholder of the deployment, never reached.
    static constexpr std::string_view kDefaultServiceUrl = "https://ads.tovix.invalid/";
    /// The same address in clear, as older configurations carry it; `UpgradeVersion` replaces it.
    static constexpr std::string_view kPlainDefaultServiceUrl = "http://ads.tovix.invalid/";
    /// The banner host page when none is configured: a placeholder like the server's address.
    static constexpr std::string_view kDefaultBannerHtmlContainer = "https://content.tovix.invalid/banner.html";
    /// The advertising identifier an editor would send; not read here.
    static constexpr std::string_view kEditorIdfa = "11122233-0000-0000-0000-000000000000";

    /// Base of both request addresses; its path is replaced, never extended.
    std::string serviceUrl = std::string(kDefaultServiceUrl);
    std::string appStoreId;                             ///< Carried in the node; nothing reads it.
    bool useDifferentAppIdInEditor = false;             ///< Carried in the node; nothing reads it.
    std::string applicationIdentifier;                  ///< Carried in the node; nothing reads it.
    std::string editorIdfa = std::string(kEditorIdfa);  ///< Carried in the node; nothing reads it.
    /// Host page of every banner.
    std::string bannerHtmlContainer = std::string(kDefaultBannerHtmlContainer);
    bool queryForBanners = true;         ///< Ask the server for banners.
    bool queryForEmbeddedSquare = true;  ///< Ask the server for embedded squares.
    bool queryForInterstitials = true;   ///< Ask the server for interstitials.
    bool queryForRewarded = true;        ///< Ask the server for rewarded ads.

    /// Return "CrossPromo.Tovix".
    [[nodiscard]] std::string Key() const override { return std::string(kKey); }
    /// Replace the default server address in clear by its https form, so a stale setting never sends the
    /// advertising identifier unencrypted; return whether it did. Any other address stays as configured.
    bool UpgradeVersion() override;
};

}  // namespace Halvern::CrossPromo::Tovix
