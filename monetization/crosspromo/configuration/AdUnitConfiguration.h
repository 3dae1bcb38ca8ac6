#pragma once

#include <cstdint>
#include <string>

#include "framework/core/reflection/Object.h"

namespace Halvern::CrossPromo {

/// The settings of one house-ad unit, a record of the "CrossPromo" node. Main thread.
class AdUnitConfiguration : public Object {
    HALVERN_OBJECT(AdUnitConfiguration)

    std::string defaultPlacementIdentifier = "default";  ///< The placement used when a caller names none.
    /// How many creatives each placement queue prefetches when a waterfall arrives.
    std::int32_t adsDownloadedInAdvance = 1;
};

/// The banner unit's settings; nothing beyond the common ones.
class BannerAdUnitConfiguration : public AdUnitConfiguration {
    HALVERN_OBJECT(BannerAdUnitConfiguration)
};

/// The interstitial unit's settings; nothing beyond the common ones.
class InterstitialConfiguration : public AdUnitConfiguration {
    HALVERN_OBJECT(InterstitialConfiguration)
};

/// The rewarded unit's settings; nothing beyond the common ones.
class RewardedConfiguration : public AdUnitConfiguration {
    HALVERN_OBJECT(RewardedConfiguration)
};

/// What the embedded square does when its ad is tapped.
enum class EmbeddedSquareBehaviourOnClick : std::int32_t {
    DoNothing = 0,
    ShowNextVideo = 1,
    Hide = 2,
};

/// The embedded square's settings: two creatives prefetched, and its behaviour on a tap.
class EmbeddedSquareAdUnitConfiguration : public AdUnitConfiguration {
    HALVERN_OBJECT(EmbeddedSquareAdUnitConfiguration)

    EmbeddedSquareAdUnitConfiguration() { adsDownloadedInAdvance = 2; }

    EmbeddedSquareBehaviourOnClick behaviourOnClick = EmbeddedSquareBehaviourOnClick::ShowNextVideo;
};

}  // namespace Halvern::CrossPromo
