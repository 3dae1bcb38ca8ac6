#pragma once

#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "engine/anim/Animator.h"
#include "game/cards/booster/SelectableCardPacketDisplay.h"
#include "game/foundation/stages/MiniGame.h"

namespace Game {

/// The booster pick stage, after the pack shop: a box of the bought shelf's boosters, a sweeping hand and the select
/// button (`UISelectCardScreen`). Main thread.
class SelectCardsGame final : public MiniGame {
public:
    /// The booster pick stage of the loaded shop scene, or none.
    static inline Engine::InstanceSlot<SelectCardsGame> instance;

    Engine::Ref<SelectableCardPacketDisplay> box;  ///< The box of boosters.
    Engine::Ref<Engine::Animator> handAnim;        ///< The pointing hand's animator ("Point").

    /// The stage entry: hide the overlay's money and skin-shop button, set up the box, the hand plays "Point".
    void StartGame() override;

protected:
    /// Publish the instance.
    void Awake() override;
};

}  // namespace Game
