#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/config/ConfigNode.h"
#include "monetization/crosspromo/configuration/AdUnitConfiguration.h"

namespace Halvern::CrossPromo {

/// The cross-promotion service's settings, under "CrossPromo": the waterfall source to create, the four units'
/// settings (null when the configuration sets a unit to null: that unit then serves nothing), the download bound and
/// the store's web host. Main thread.
class CrossPromoConfigNode : public Config::ConfigNode {
    HALVERN_OBJECT(CrossPromoConfigNode)

    static constexpr std::string_view kKey = "CrossPromo";  ///< The node's key.
    /// The store's web host that the click target recognises.
    static constexpr std::string_view kDefaultStoreWebHost = "play.google.com";

    /// Full type name of the waterfall source to create; empty: none, and the service stays uninitialized.
    std::string waterfallsSource;
    std::shared_ptr<EmbeddedSquareAdUnitConfiguration> embeddedSquareConfiguration =
        std::make_shared<EmbeddedSquareAdUnitConfiguration>();
    std::shared_ptr<BannerAdUnitConfiguration> bannerConfiguration = std::make_shared<BannerAdUnitConfiguration>();
    std::shared_ptr<InterstitialConfiguration> interstitialConfiguration =
        std::make_shared<InterstitialConfiguration>();
    std::shared_ptr<RewardedConfiguration> rewardedConfiguration = std::make_shared<RewardedConfiguration>();
    /// Address of the iOS URL-scheme table; nothing in this program reads it.
    std::string iosSchemaTranslationUrl = "https://cdn.halvern.net/Schemes/com.lx.translation.csv";
    std::int32_t maximumConcurrentDownloads = 3;  ///< Bound of creative downloads running at once.
    /// The host of the store's web pages (compared whole, in any case): a click landing there opens the store app.
    std::string storeWebHost = std::string(kDefaultStoreWebHost);

    /// Return "CrossPromo".
    [[nodiscard]] std::string Key() const override { return std::string(kKey); }
};

}  // namespace Halvern::CrossPromo
