#pragma once

#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "game/cards/shop/CardPacketDisplay.h"

namespace Game {

class BoxCard;

/// The box of boosters of the booster pick: a pointing hand sweeps between `startPoint` and `endPoint`, the boosters
/// near it rise a little, and `SelectCard` picks the booster nearest to the hand, selects and rolls its pack, raises
/// it out of the box and lets the others settle. The boosters are the display's `boxCards` (classic look) or
/// `boxCardsAlt` (alternative look), each with a `CardPacket` that the display start gives a pack. The premium pack
/// has its own box (`IAPbox`). Main thread.
class SelectableCardPacketDisplay final : public CardPacketDisplay {
public:
    /// Speed of the picked booster rising out of the box, in units per second.
    static constexpr float kPickSpeed = 3.5f;
    /// Speed of the other boosters settling back, in units per second.
    static constexpr float kSettleSpeed = 5;
    /// Where the picked booster flies to in the pack opening, and how long it takes (game seconds).
    static constexpr const char* kOpenerTarget = "CardOpener/FullCardPack";
    static constexpr float kOpenerFlightSeconds = 0.5f;

    /// The box of the loaded shop scene, or none.
    static inline Engine::InstanceSlot<SelectableCardPacketDisplay> instance;

    Engine::Ref<Engine::GameObject> selectionHand;  ///< The pointing hand.
    float handSpeed = 1;                            ///< Units per second.
    float selectionRadius = 0.2f;                   ///< Compared with the squared distance to the hand.
    float raiseAmount = 0.2f;                       ///< Rise of a booster right under the hand.
    float selectHeighht = 0.8f;                     ///< Rise of the picked booster (the name is spelt so).
    Engine::Ref<Engine::GameObject> box;            ///< The normal box.
    Engine::Ref<Engine::GameObject> IAPbox;         ///< The premium pack's box.
    int handPhase = 0;                              ///< 0: towards `endPoint`; else back to `startPoint`.
    Engine::RoutineHandle handAnimation;            ///< The running hand routine.

    /// Set up the box for the selected shelf: copy its price and packs, run the display start, show the premium
    /// box for the premium pack (else the normal one), and start the hand.
    void OnGameBegin();
    /// Pick the booster nearest to the hand: stop the hand, sound, select and roll its pack, raise it and settle
    /// the others, medium haptic, and hand it to the mini-game manager's transition when there is one.
    void SelectCard();

    /// Return the boosters of the current look.
    [[nodiscard]] const std::vector<Engine::Ref<BoxCard>>& Boosters() const;

    /// The hand routine of `self`, one step per frame until stopped: the hand starts at `startPoint` and moves
    /// towards `endPoint` (or back, by `handPhase`) at `handSpeed`, turning at either end; each booster of the current
    /// look at squared distance d from the hand, d at most `selectionRadius`, rests raised by `raiseAmount` x (1 - d /
    /// `selectionRadius`), the others at their `originalPosition`.
    static Engine::Routine AnimateHand(Engine::Ref<SelectableCardPacketDisplay> self);
    /// Move `card` towards the local position `target` at `speed` units per second, one step per frame, until it is
    /// there.
    static Engine::Routine AnimCard(Engine::Ref<BoxCard> card, Engine::Vector3 target, float speed);

protected:
    /// Publish the instance.
    void Awake() override;
    /// Nothing: the box runs the display start when the stage begins (`OnGameBegin`), with the shelf's packs.
    void Start() override {}
};

}  // namespace Game
