#pragma once

#include <array>
#include <string_view>

#include "game/foundation/ads/AdVariant.h"
#include "game/foundation/items/BaseScriptableTypeDatabase.h"

namespace Drosk::Ads {

/// The database of the game's ad placements, a scene singleton of the persistent game scene.
class AdVariantDatabase final : public Core::BaseScriptableTypeDatabase<AdVariantDatabase, AdVariant> {
public:
    /// The placements of the game: "NONE" (what an empty reference resolves to) and one id per ad request.
    static constexpr std::array<std::string_view, 12> kGamePlacements{
        "NONE",
        "I_TRADE",                    // interstitial: continue button of the card viewer
        "I_COLLECT",                  // interstitial: plain collect of the trade haul
        "RV_COLLECTX_MULTIPLIER",     // rewarded: multiplied collect of the trade haul
        "RV_COLLECTX3",               // rewarded, availability only: enabling the multiplied collect buttons
        "RV_PACK_OPEN_TRY_AGAIN",     // rewarded: pack-opening retry
        "RV_TIMES_TWO_SHINY_CHANCE",  // rewarded: double shiny chance in the pack shop
        "RV_GET_VIP_CARD",            // rewarded: VIP card offer
        "RV_CARD_SET_X3",             // rewarded: triple sale of a completed card set
        "RV_CARD_SET_GET_NOW",        // rewarded: get a missing set card now
        "RV_SHOP_UNLOCK",             // rewarded: unlock a skin in the skin shop
        "RV_WHEEL_SPIN",              // rewarded: extra fortune-wheel spin
    };

    /// Add an item for every game placement the list does not hold yet, in the order above: for the game-scene
    /// builder.
    void AddGamePlacements();
};

}  // namespace Drosk::Ads
