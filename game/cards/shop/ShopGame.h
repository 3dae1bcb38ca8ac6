#pragma once

#include "engine/InstanceSlot.h"
#include "game/foundation/stages/MiniGame.h"

namespace Game {

/// The pack shop stage, the first of the shop scene: its entry does the bookkeeping of a shop visit (binder counts,
/// the overlay's buttons from the second visit on, the VIP offer every few visits, this round's new cards reset).
/// The shelves and the shop screen do the rest. Main thread.
class ShopGame final : public MiniGame {
public:
    /// Preference of `currentInterval`.
    static constexpr const char* kCurrentIntervalKey = "currentVIPInterval";
    /// The rewarded placement the VIP offer needs.
    static constexpr const char* kVipPlacement = "RV_GET_VIP_CARD";

    /// The shop stage of the loaded shop scene, or none.
    static inline Engine::InstanceSlot<ShopGame> instance;

    int vipOfferInterval = 3;  ///< Counted shop visits between VIP offers.

    /// Return the shop visits counted since the last VIP offer: preference "currentVIPInterval" (default 0).
    [[nodiscard]] static int currentInterval();
    /// Store the count.
    static void SetCurrentInterval(int value);

    /// The stage entry: hide the loading overlay; recount the binder and refresh its owned cards; from the second
    /// visit on show the overlay's binder, settings, achievement and wheel buttons and count towards the VIP offer
    /// (not in the run's first play, nor with remote "useVIPOffer" off: then the first play is cleared), on the
    /// first mark the visit ("first.time.binder" = 1); show the skin-shop button and money; `GameEvents.ShopShown`;
    /// reset this round's new cards.
    void StartGame() override;

protected:
    /// Publish the instance.
    void Awake() override;
};

}  // namespace Game
