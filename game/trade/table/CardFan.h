#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "game/cards/database/CardDatabase.h"
#include "game/trade/screens/ICardFan.h"

namespace Game {

class CardInstanceData;
class CardMetaData;

// The hand's cards
// ================
//
// `CardFan` shows a hand of face-up card views between its two ends `left` and `right`: the player's hand on the
// trade table (one row) and the win screen's cards (one row, or two). `List` appends the given cards to `cards` and
// `cardsData`, which are never emptied, and shows the first n entries: a re-laid hand is always complete and keeps
// the order of its first layout. The views spawn one after another, `spawnDelay` seconds of real time apart, and
// are laid out once the last has come; every view gets a `DraggableCard`.
//
// Layouts, in world units along the world x axis between the ends' x (n views):
// - the row (`LayoutList`): the views stand min(`listGapDistance`, (right.x - left.x) / (n - 1)) apart, centred
//   between the ends; with rows, two rows of ceiling(n / 2) columns, the second `listGapRowDistance` lower;
// - the fan (`LayoutFan`): b slots (b = n for n >= 4, else 4 for an even n and 5 for an odd one), the views in the
//   middle slots, raised on an arc of `maxHeight` and tilted up to `maxZRotation` degrees at the outer slots.
// The fan's local y is up the table (a dragged card past local y 0.25 is played), its local x toward the viewer
// (later views lie a little nearer). Main thread.

/// A hand of face-up card views laid out as a row, two rows or an arched fan.
class CardFan final : public Engine::Behaviour, public ICardFan {
public:
    Engine::Ref<Engine::Transform> left;               ///< One end of the row or fan.
    Engine::Ref<Engine::Transform> right;              ///< The other end.
    float yRotation = 90;                              ///< Local y angle of every card, degrees.
    float maxZRotation = 10;                           ///< Tilt of the outermost fan cards, degrees.
    float maxHeight = 0.1f;                            ///< Height of the fan's arc, local units.
    float cardScale = 0.5f;                            ///< Uniform scale of a spawned card.
    float listGapDistance = 0;                         ///< Widest gap between two cards of a row, world units.
    float listGapRowDistance = 0;                      ///< Distance between two rows, local units.
    Engine::Ref<Engine::GameObject> cardTemplate;      ///< Card view (`Card`), plain art; built from a template.
    Engine::Ref<Engine::GameObject> cardTemplateAlt;   ///< The alternative art (remote "isAlternativecards").
    Engine::Ref<Engine::GameObject> dummyCard;         ///< Copied for an index without a card; marks the row's centre.
    std::vector<std::shared_ptr<CardMetaData>> cards;  ///< Designs to show; never emptied.
    std::vector<std::shared_ptr<CardInstanceData>> cardsData;  ///< Their instances, parallel to `cards`.
    std::vector<Engine::Ref<Engine::GameObject>> list;         ///< The spawned views.
    bool isGeneratingCards = false;                            ///< A generation is under way.
    float spawnDelay = 0.05f;                                  ///< Real seconds between two spawned views.

    /// Seconds of real time a clear waits, again and again, while a generation is under way.
    static constexpr double kClearRetrySeconds = 0.1;
    /// The set banner's text after the number of the current set's cards the player has.
    static constexpr const char* kSetBannerSuffix = "/3 Set";

    /// Show these cards in a row (two rows with `makeRows`): append them to `cards` and `cardsData`, then spawn and
    /// lay out views of the first n entries, n the number given. On the win screen (`isTradeEnd`), in card-set mode,
    /// each view's instance is checked against the current set and a needed card is recorded as collected.
    void List(const std::vector<CardDatabase::Cards>& hand, bool makeRows, bool isTradeEnd) override;
    /// Show these designs as an arched fan (`cards` becomes them). No path of the game calls it.
    void Fan(const std::vector<std::shared_ptr<CardMetaData>>& definitions);
    /// Destroy the spawned views. While a generation is under way, try again every `kClearRetrySeconds` until it
    /// ends; a newer generation in the meantime has cleared already, so the retry is dropped.
    void Clear();
    /// Place the spawned views as an arched fan (each `DraggableCard` reset first).
    void LayoutFan();
    /// Place the spawned views as a row, or two rows with `makeRows` (each `DraggableCard` reset first).
    void LayoutList(bool makeRows);
    /// Put the fan at `position` in its parent's space.
    void SetLocalPosition(const Engine::Vector3& position) override;

    /// Return the number of slots of a fan of `count` views.
    [[nodiscard]] static int FanSlotCount(int count);
    /// Return the slot of view `index` of `count` in a fan.
    [[nodiscard]] static int FanSlot(int index, int count);

protected:
    /// Hide the plain template when it is a scene object.
    void Awake() override;

private:
    // Clear, then spawn views 0..count-1 `spawnDelay` apart and lay them out after the last.
    void Generate(int count, bool asList, bool makeRows, bool isTradeEnd);
    // Spawn view `index` of the current generation.
    void Spawn(int index, bool isTradeEnd);
    // Destroy every view now.
    void DestroyViews();

    int generation = 0;  // a new one at each generation; pending spawns of an older one do nothing
};

}  // namespace Game
