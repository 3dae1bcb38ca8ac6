#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/world/ParticleSystem.h"
#include "game/cards/database/CardDatabase.h"
#include "game/cards/hooks/HookRef.h"
#include "game/cards/hooks/ISwipeDetector.h"
#include "game/foundation/stages/MiniGame.h"

namespace Game {

class Card;

// The card viewer
// ===============
//
// The last stage of the shop scene. It lays the opened pack out as a stack of card views and reveals them one per
// swipe, saving the pack and each card into the player's lists on the way:
//
// | real time | what happens                                                                                    |
// |-----------|-------------------------------------------------------------------------------------------------|
// | 0 s       | view 0 is spawned and bound to the pack's first card, which is saved (no sound, no event)       |
// | 0 - 0.5 s | views 1-5 are spawned, each 0.0075816382 deeper in the stack                                    |
// | 0.7 s     | the pack is stored as "RecentPack"; the other cards are shuffled, marked and bound to views 1-5 |
// | swipes    | one card each: a sound, a count-up, a platform-coin action and `onOpenedCard`                   |
//
// The first card never takes part in the shuffle: its own record is removed from the reveal list, matched on name,
// flags and value rarity, since one design may come in two rarities. Of two copies of a new card, only the one
// revealed first shows the new-card marker. A reveal list shorter than the views leaves the spare views hidden and
// ends the reveal at the last bound one (with an error line). The delays run on the real-time scheduler; the
// sent-away card, the count-ups and the swipe hint go by game time. Main thread.

/// The card viewer stage: the stack of card views and the reveal by swipes.
class CardViewer final : public MiniGame {
public:
    /// Layer of the spawned card views.
    static constexpr const char* kViewCardsLayer = "ViewCards";
    /// How much deeper each further card of the stack lies (local z).
    static constexpr float kStackStep = 0.0075816382f;
    /// Game seconds without a swipe before the hint shows.
    static constexpr float kHintSeconds = 3;
    /// Preference of the opened-pack count the hint reads (nothing in the game writes it).
    static constexpr const char* kPacketsOpenedKey = "Packets.Opened";

    /// The viewer while its object lives.
    static inline Engine::InstanceSlot<CardViewer> instance;
    HookRef<ISwipeDetector> swipeManager;                ///< Its swipes drive the reveal; set by the scene builder.
    Engine::Ref<Engine::GameObject> templateCardOne;     ///< Card template; marks the stack's place and parent.
    Engine::Ref<Engine::GameObject> templateCardOneAlt;  ///< Card template of the alternative look.
    Engine::Ref<Engine::GameObject> hand;                ///< Shown in vertical mode only.
    Engine::Ref<Engine::Transform> cardsTransform;       ///< Posed per mode.
    Engine::Ref<Engine::Transform> cam;                  ///< Posed per mode.
    /// States "NormalCard", "Shiny", "FirstEdition", "ShinyFirstEdition"; posed per mode.
    Engine::Ref<Engine::Animator> anim;
    Engine::Ref<Engine::ParticleSystem> starParticles;  ///< Played for shiny and first-edition cards.
    int numCardsPerPack = 6;                            ///< Cards per pack; the balance's at the start.
    float cardSpawnDelay = 0.1f;                        ///< Real seconds between two spawned views.
    std::vector<Engine::Ref<Card>> cards;               ///< The spawned views in stack order.
    int currentCard = 0;                                ///< Index of the view on top.
    float lastAction = 0;                               ///< Game time of the last swipe.

    /// Return the animator state of a card: "ShinyFirstEdition", "FirstEdition", "Shiny" or "NormalCard".
    [[nodiscard]] static const char* FindAnimType(const CardInstanceData& instance);

    /// Spawn the stack, reveal the first card at once and bind the rest 0.1 s x (cards + 1) later.
    void StartGame() override;
    /// Pose the camera, the animator, the stack and the hand for the current mode.
    void SetTransforms();
    /// Schedule the spawn of one view per card, `cardSpawnDelay` apart.
    void BuildCards();
    /// A swipe: the next card, unless the last one is on top. The amount is not used.
    void OnSwipe(float amount);
    /// Reveal the next card and send the top one away.
    void NextCard();
    /// Show the markers of the view on top.
    void UpdateMarkers();
    /// Bring in the continue and try-again buttons.
    void Finish();

    /// Return the index of the last view the reveal reaches.
    [[nodiscard]] int lastCard() const { return lastIndex; }

protected:
    /// Publish `instance` and pose for the current mode.
    void Awake() override;
    /// The swipe hint.
    void Update() override;

private:
    void SpawnCard(int index, Engine::Vector3 position);
    void RevealFirstCard();
    void BindRest();
    [[nodiscard]] Card* View(int index) const;
    static void MarkBattleCard(Card& view);
    static Engine::Routine SendAway(Engine::Ref<Engine::Transform> card);

    CardDatabase::Cards firstCard;  // the reference first card of the pack
    int lastIndex = 0;              // the last view the reveal reaches
};

}  // namespace Game
