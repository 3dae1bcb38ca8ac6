#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/json/JsonUtility.h"
#include "game/cards/hooks/HookRef.h"
#include "game/cards/hooks/ISwipeDetector.h"
#include "game/foundation/events/MulticastEvent.h"

namespace Game {

class Card;
class CardInstanceData;
class CardMetaData;
class UnownedCard;

// The binder
// ==========
//
// The player's collection book, opened from the shop overlay. One page per card family, in the order of the
// family's first design in the catalogue; nine sleeves a page. A family whose name contains "Gold" has generations
// 1..9 in plain finish; any other has generations 1..3 in plain, shiny and first-edition finish (index 0-2, 3-5,
// 6-8). A sleeve the player can fill shows the best owned card of its kind (for a first edition the one of highest
// coin value, else the highest value rarity, the first on ties); an empty one the silhouette of the kind.
//
// Counting is `BinderCounter`'s, with no view: `RefreshSleevesForCount` (static, called at shop entry, by the
// overlay, the VIP offer and the gold price rule) stores `totalCards` and `totalUnlocked`, hands the binder of the
// scene (when there is one) each family's count and the filled sleeves (`currentOwnedCards`), and raises
// `onTotalChanged`. It touches no view, icon or text. `UpdateOwnedCards` (shop entry, and closing) marks as new the
// filled sleeves that were not filled when the binder was last opened ("PreviousOwnedCards"); `Show` stores the
// sleeves as seen. A new sleeve shows its icon while the binder is open; its family's pagination dot is red.
//
// The component lives on an object of the shop scene that is active from the load, so its creation (reading
// "PreviousOwnedCards", the families) runs before the shop asks for the counts; the book itself (`binderObject`)
// is active only while shown. Refreshing a sheet binds owned views to the saved instances, which rolls their
// `power` anew (stored with the next "SavedCards" write). Page turns run on `pageAnimator` ("TurnPageForward",
// "TurnPageBackward"), whose ends call `OnPageTurnedForward` and `OnPageTurnedBackward`; the book plays
// "FetchBinder" and "HideBinder" on `binderAnimator`. Main thread.

/// The player's collection book: its pages of sleeves, the new-card marks and the page turns.
class Binder : public Engine::Behaviour {
public:
    /// One page: a family of the catalogue.
    struct CardFamily {
        std::string name;               ///< The family name of the catalogue.
        int unlocked = 0;               ///< Sleeves filled at the last count.
        int levelIndex = 0;             ///< Not used.
        int earliestAvailablePack = 1;  ///< The lowest `minimumPacketTier` of the family's designs.
    };

    /// One filled sleeve: its family, generation and finish.
    struct BinderCard {
        std::string family;
        int generation = 0;
        bool isShiny = false;
        bool isFirstEdition = false;

        [[nodiscard]] bool operator==(const BinderCard& other) const = default;

        static constexpr auto JsonFields()
        {
            return std::tuple{Engine::JsonField{"family", &BinderCard::family},
                              Engine::JsonField{"generation", &BinderCard::generation},
                              Engine::JsonField{"isShiny", &BinderCard::isShiny},
                              Engine::JsonField{"isFirstEdition", &BinderCard::isFirstEdition}};
        }
    };

    /// Filled sleeves, stored as {"list": [...]} under "PreviousOwnedCards".
    struct BinderCardList {
        std::vector<BinderCard> list;

        static constexpr auto JsonFields() { return std::tuple{Engine::JsonField{"list", &BinderCardList::list}}; }
    };

    /// The counts of the last refresh, as doubles.
    struct SleeveTotals {
        double totalCards = 0;
        double totalUnlocked = 0;
    };

    /// Preference of the sleeves as seen when the binder was last opened.
    static constexpr const char* kPreviousOwnedCardsKey = "PreviousOwnedCards";
    /// States of `binderAnimator` and `pageAnimator`.
    static constexpr const char* kFetchBinderState = "FetchBinder";
    static constexpr const char* kHideBinderState = "HideBinder";
    static constexpr const char* kTurnPageForwardState = "TurnPageForward";
    static constexpr const char* kTurnPageBackwardState = "TurnPageBackward";
    /// Sleeves a page.
    static constexpr int kSleevesPerPage = 9;

    /// The book: shown by `Show`, deactivated when the hide animation of the screen ends.
    Engine::Ref<Engine::GameObject> binderObject;
    Engine::Ref<Engine::Animator> binderAnimator;  ///< "FetchBinder", "HideBinder".
    Engine::Ref<Engine::Animator> pageAnimator;    ///< "TurnPageForward", "TurnPageBackward".
    /// The front sheet's nine owned views (classic look, alternative look) and nine unowned views.
    std::vector<Engine::Ref<Card>> cardPositionsSleeve1;
    std::vector<Engine::Ref<Card>> cardPositionsSleeve1Alt;
    std::vector<Engine::Ref<UnownedCard>> unownedCardPositionsSleeve1;
    /// The same for the sheet that turns.
    std::vector<Engine::Ref<Card>> cardPositionsSleeve2;
    std::vector<Engine::Ref<Card>> cardPositionsSleeve2Alt;
    std::vector<Engine::Ref<UnownedCard>> unownedCardPositionsSleeve2;
    HookRef<ISwipeDetector> swipeManager;         ///< Turns pages; set by the scene builder.
    Engine::Ref<Engine::Transform> zoomPosition;  ///< Scene data not read by the game.
    Engine::Ref<Engine::Transform> cardStartPosition;

    bool isZoomedIn = false;
    bool isVisible = false;
    bool animationPlaying = false;  ///< A page turn runs.
    int currentPage = 1;            ///< 1-based.
    bool didPeruse = false;         ///< The player turned forward during this visit.

    std::vector<CardFamily> uniqueCardFamilies;  ///< One per page.
    BinderCardList previousOwnedCards;           ///< Filled sleeves when the binder was last opened (stored).
    /// Filled sleeves of the latest count and of every sheet refresh since (entries may repeat).
    BinderCardList currentOwnedCards;
    std::vector<BinderCard> newBinderCards;  ///< Filled since the binder was last opened.
    /// One new-card icon per sleeve index, below `newIconCanvas`.
    std::vector<Engine::Ref<Engine::GameObject>> newBinderCardIcons;
    Engine::Ref<Engine::GameObject> newIconCanvas;

    /// The binder of the loaded shop scene, or none.
    static inline Engine::InstanceSlot<Binder> instance;

    /// Return the number of sleeves of the book at the last refresh (9 per family; 0 before the first).
    [[nodiscard]] static int& totalCards();
    /// Return the number of filled sleeves at the last refresh.
    [[nodiscard]] static int& totalUnlocked();
    /// Raised by every refresh after the totals are stored, and by `UpdateOwnedCards`.
    [[nodiscard]] static MulticastEvent<>& onTotalChanged();

    /// Count the sleeves of `CardDatabase.instance`'s catalogue that its collection fills, store `totalCards` and
    /// `totalUnlocked`, give the scene's binder its families' counts and filled sleeves, raise `onTotalChanged`, and
    /// return both. Without a database the counts are 0, with an error line.
    static SleeveTotals RefreshSleevesForCount();
    /// Mark as new every entry of `currentOwnedCards` not in `previousOwnedCards` (in order, repeats kept), colour
    /// the pagination, and raise `onTotalChanged`.
    void UpdateOwnedCards();

    /// Open the book (the binder button).
    void Show();
    /// Close the book (its close control); ignored while a card is zoomed in.
    void Hide();
    /// Turn to the next page (below the last page only).
    void TurnPageForward();
    /// Turn to the previous page (from page 2 on).
    void TurnPageBackward();
    /// Turn to the last page (below it only).
    void TurnToLastPage();
    /// Turn to the first page (from page 2 on).
    void TurnToFirstPage();
    /// End of a forward turn (animation event).
    void OnPageTurnedForward();
    /// End of a backward turn (animation event).
    void OnPageTurnedBackward();
    /// Animation hooks of the book; they do nothing.
    void OnBinderShown() {}
    void OnBinderHidden() {}
    /// A card of the book zooms in: clear its new mark.
    void ZoomIn(const std::shared_ptr<CardMetaData>& card, const std::shared_ptr<CardInstanceData>& instanceData);
    /// The zoomed card is back.
    void ZoomOut();
    /// Return whether `newBinderCards` holds a card of `family`.
    [[nodiscard]] bool HasNewCardOfFamily(const std::string& family) const;

protected:
    /// Publish `instance`, read "PreviousOwnedCards" and build the pages from the counter's families.
    void Awake() override;
    /// Lay out the pagination, count, refresh the front sheet and listen to swipes.
    void Start() override;

private:
    struct Sheet;
    [[nodiscard]] Sheet FrontSheet() const;
    [[nodiscard]] Sheet TurningSheet() const;
    void RefreshSheet(const Sheet& sheet, int page);
    bool FillSleeve(int index, const CardFamily& family, int generation, bool shiny, bool firstEdition,
                    const Engine::Ref<Card>& owned, const Engine::Ref<UnownedCard>& unowned);
    void StartTurn(int frontPage, int turningPage, int toPage, bool forward);
    void EndTurn();
    void OnSwipe(float amount);
    void TakeCount(const std::vector<CardFamily>& families, const std::vector<BinderCard>& filled);
    void SetActivePageOf(int page) const;
    void ShowNewIcon(int index, bool shown) const;

    EventSubscription zoomInSubscription;  // held while shown
    EventSubscription zoomOutSubscription;
    EventSubscription swipeSubscription;
};

}  // namespace Game
