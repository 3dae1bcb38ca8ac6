#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/InstanceSlot.h"
#include "engine/json/JsonUtility.h"
#include "engine/math/Color.h"
#include "game/cards/model/CardAltColor.h"
#include "game/cards/model/CardInstanceData.h"
#include "game/cards/model/CardMetaData.h"
#include "game/cards/model/CardPackMetaData.h"

namespace Game {

// The card database
// =================
//
// The scene singleton of the persistent game scene that holds the catalogue (card and pack designs) and the
// player's four card lists, each stored as one JSON text in the preference store:
//
// | key                | list                | meaning                                                       |
// |--------------------|---------------------|---------------------------------------------------------------|
// | "SavedCards"       | `savedCards`        | the collection: only grows, a card joins when new or better   |
// | "SavedBattleCards" | `savedBattleCards`  | per name, instances of rising power                           |
// | "RecentPack"       | `recentPack`        | the last opened pack, the player's next trade hand            |
// | "NewCards"         | `newCardsThisRound` | cards that were new when they entered this round              |
//
// Every list is written at each change, as one atomic preference write, so a killed process keeps everything
// written before it; nothing is written at quit. A stored text that does not parse leaves its list empty with one
// error line and touches no other key; entries whose name left the catalogue are kept, and each reader skips them.
// Order matters: lists keep insertion order, and the first-owned-copy rules of the new-card test depend on it.
//
// The database also draws single cards (`RollRandomCard`, the VIP card) and answers whether a card fills a
// missing slot of the current card set. Main thread.

/// Holds the catalogue and the player's card lists, and decides what counts as new.
class CardDatabase final : public Engine::Behaviour {
public:
    using cardAltColor = Game::cardAltColor;
    using CardPackMetaData = Game::CardPackMetaData;
    using CardInstanceData = Game::CardInstanceData;

    /// One card of a pack, hand or duplicate list.
    struct Cards {
        std::shared_ptr<CardMetaData> cardMetaData;
        std::shared_ptr<CardInstanceData> cardInstanceData;
        bool isNew = false;
    };

    /// One entry of a saved list: a design name and the instance. The instance is never null.
    struct SavedCard {
        std::string cardName;
        std::shared_ptr<CardInstanceData> instance = std::make_shared<CardInstanceData>();

        /// Return the first catalogue design named `cardName` (none when it left the catalogue or there is no
        /// database) and the instance.
        [[nodiscard]] std::pair<std::shared_ptr<CardMetaData>, std::shared_ptr<CardInstanceData>> GetCard() const;
        /// Return the first catalogue pack whose id is the instance's `packetID`, or none.
        [[nodiscard]] std::shared_ptr<CardPackMetaData> GetPacket() const;

        static constexpr auto JsonFields()
        {
            return std::tuple{Engine::JsonField{"cardName", &SavedCard::cardName},
                              Engine::JsonField{"instance", &SavedCard::instance}};
        }
    };

    /// A saved list, in insertion order.
    struct SavedCardList {
        std::vector<SavedCard> list;

        static constexpr auto JsonFields() { return std::tuple{Engine::JsonField{"list", &SavedCardList::list}}; }
    };

    /// What `CheckForDuplicates` finds in a hand.
    struct DuplicateCheck {
        double value = 0;             ///< Value of the kept new copies.
        std::vector<Cards> dupes;     ///< Cards to trade with.
        std::vector<Cards> nonDupes;  ///< New copies kept out of the trade, one per variant.
    };

    /// The face colours of one `cardAltColor` in the alternative card look.
    struct FaceColours {
        Engine::Color bg;        ///< The face's background.
        Engine::Color genInner;  ///< The generation ring, inside.
        Engine::Color genOuter;  ///< The generation ring, outside.
        Engine::Color name;      ///< The name text.
    };

    /// A drawn card: design and instance (both none when nothing could be drawn).
    struct RolledCard {
        std::shared_ptr<CardMetaData> cardMetaData;
        std::shared_ptr<CardInstanceData> cardInstanceData;
    };

    /// Preference keys of the four lists.
    static constexpr const char* kSavedCardsKey = "SavedCards";
    static constexpr const char* kSavedBattleCardsKey = "SavedBattleCards";
    static constexpr const char* kRecentPackKey = "RecentPack";
    static constexpr const char* kNewCardsKey = "NewCards";
    /// Preference of the highest pack tier bought so far (written by the shop).
    static constexpr const char* kHighestBoughtPacketTierKey = "HighestBoughtPacketTier";

    std::vector<std::shared_ptr<CardPackMetaData>> cardPackets;  ///< Pack catalogue (scene data), in order.
    std::vector<std::shared_ptr<CardMetaData>> cards;            ///< Card catalogue (scene data), in order.

    // The face palette of the alternative card look, per `cardAltColor` (scene data).
    Engine::Color blueBgColour;
    Engine::Color blueGenInnerColour;
    Engine::Color blueGenOuterColour;
    Engine::Color blueNameColour;
    Engine::Color redBgColour;
    Engine::Color redGenInnerColour;
    Engine::Color redGenOuterColour;
    Engine::Color redNameColor;
    Engine::Color orangeBgColour;
    Engine::Color orangeGenInnerColour;
    Engine::Color orangeGenOuterColour;
    Engine::Color orangenameColour;
    /// The palette's fields in the authored order: blue, red and orange, each background, ring inside, ring outside
    /// and name.
    static const std::array<Engine::Color CardDatabase::*, 12> kPaletteFields;

    SavedCardList savedCards;         ///< The collection.
    SavedCardList savedBattleCards;   ///< The battle-card record.
    SavedCardList recentPack;         ///< The last opened pack.
    SavedCardList newCardsThisRound;  ///< Cards new when they entered this round.

    /// The database of the persistent game scene, or none.
    static inline Engine::InstanceSlot<CardDatabase> instance;

    /// Return the first catalogue design named `name`, or none.
    [[nodiscard]] std::shared_ptr<CardMetaData> FindCard(std::string_view name) const;
    /// Return the palette's colours of `color`; a value outside the enumeration reads as `BLUE`.
    [[nodiscard]] FaceColours FaceColoursOf(cardAltColor color) const;
    /// Return the first catalogue pack with this id, or none.
    [[nodiscard]] std::shared_ptr<CardPackMetaData> FindPacket(std::string_view id) const;
    /// Return the first catalogue pack of this tier, or none.
    [[nodiscard]] std::shared_ptr<CardPackMetaData> FindPacketOfTier(int tier) const;

    // ---- New cards and the player's lists -------------------------------------------------------------------

    /// The new-card test. Every call first records the instance in the battle-card record when no recorded copy
    /// of that name has at least its power (storing "SavedBattleCards"). The card is new when the collection
    /// holds no copy of its name, or no rule below declares it not new, each rule looking at the first owned copy
    /// of a variant: a plain card is not new when a plain copy has at least its value rarity; a shiny card (not
    /// first edition) likewise against a shiny one; with remote "uselevelProgressionMode" off a first edition is
    /// compared with the first owned first edition of either kind, and when that one is shiny the card is not new
    /// unless it is shiny and of a higher value rarity; with it on each first-edition variant is compared with its
    /// own kind. A new card with `save` joins the collection (storing "SavedCards"). `fromPlayer` has no effect.
    bool IsNewCard(const CardMetaData& card, const std::shared_ptr<CardInstanceData>& instance, bool save,
                   bool fromPlayer);
    /// Return `IsNewCard` with save on: whether the card was new and is now in the collection.
    bool SavePulledCard(const CardMetaData& card, const std::shared_ptr<CardInstanceData>& instance);
    /// Append the card to this round's new-card list when `IsNewCard` (save off) calls it new; store "NewCards"
    /// in every case.
    void AddPulledCard(const CardMetaData& card, const std::shared_ptr<CardInstanceData>& instance);
    /// `AddPulledCard`'s test and append for each card in order, then store "NewCards" once.
    void SaveTradedCards(const std::vector<Cards>& traded);
    /// Empty this round's new-card list and store "NewCards".
    void ResetNewCards();
    /// Replace the recent pack by these cards, each taking its `packetID` from its pack; store "RecentPack".
    void SaveOpenedPack(const std::vector<Cards>& opened);
    /// Store "RecentPack" again, after instances of the recent pack changed in place.
    void UpdateRecentPackSave();
    /// Split a hand into the new copies kept out of the trade and the duplicates to trade with. Each variant
    /// (name, shiny, first edition, value rarity) is looked at once, at its first card in the hand; later cards
    /// of the same variant are skipped. A variant without an entry in this round's new-card list goes to the
    /// duplicates; otherwise its first entry is kept (its value counted) and every further entry is a duplicate.
    DuplicateCheck CheckForDuplicates(const std::vector<Cards>& cardsToCheck);
    /// Return whether some element of `list` equals `card`.
    [[nodiscard]] static bool ListContainsCard(const std::vector<std::shared_ptr<CardMetaData>>& list,
                                               const CardMetaData& card);
    /// Return whether the collection holds a copy named as `card`.
    [[nodiscard]] bool PlayerOwnsVariant(const CardMetaData& card) const;

    // ---- Drawing --------------------------------------------------------------------------------------------

    /// Draw one card of `packet`: the design by a weighted draw of the candidates (with level-card progression
    /// those of the current card-set level, else those the pack's tier holds), then shiny, first edition and value
    /// rarity from the active balance. `forceGold` draws among the gold candidates only; `forceLegendary` gives
    /// value rarity 4. Empty lists are data errors, each logged, and the draw still gives a card when any
    /// candidate exists; none when there is none at all.
    RolledCard RollRandomCard(const std::shared_ptr<CardPackMetaData>& packet, bool forceGold, bool forceLegendary);
    /// `RollRandomCard` forcing a gold design.
    RolledCard RollGoldCard(const std::shared_ptr<CardPackMetaData>& packet);
    /// `RollRandomCard` forcing value rarity 4.
    RolledCard RollLegendaryCard(const std::shared_ptr<CardPackMetaData>& packet);
    /// Return a copy of `card` made by `SetData` and a new instance with these fields.
    [[nodiscard]] static RolledCard RollCard(const CardMetaData& card, const std::shared_ptr<CardPackMetaData>& packet,
                                             bool shiny, bool firstEdition, int valueRarity, int power);
    /// Return the card of the VIP offer: a uniformly random candidate among each family's next generation the
    /// player has not got as shiny first edition (generation 1, or one whose previous generation is owned), not
    /// gold and within "HighestBoughtPacketTier"; shiny and first edition, in the pack whose tier is its
    /// generation. Both none when there is no candidate or no database.
    [[nodiscard]] static RolledCard GetVIPCard();
    /// Return whether `GetVIPCard` finds a design (it draws, as that does).
    [[nodiscard]] static bool IsVIPCardAvailable();

    // ---- Card sets ------------------------------------------------------------------------------------------

    /// Return whether the card fills a missing required slot of the current card set: a required card of its name,
    /// variant and generation without `hasCard` (a matching slot that has it answers false). The opponent offers
    /// each missing card once: its first offer marks `enemyOfferedCard`, later ones answer false. A player card
    /// with `save` fills the slot and raises `onRequiredCardCollected`. A changed level is stored at once. False
    /// without a `LevelProgressionManager` or a level.
    static bool isCardForCurrentSet(const CardMetaData& card, const CardInstanceData& instance, bool save,
                                    bool fromPlayer);

protected:
    /// Publish the instance and load the four lists.
    void Awake() override;

private:
    void Store(const char* key, const SavedCardList& list) const;
    void Load(const char* key, SavedCardList& list);

    // The candidate lists of a draw, kept between draws so that a draw allocates nothing.
    struct DrawLists {
        std::vector<std::pair<const std::shared_ptr<CardMetaData>*, int>> weighted;  // regular, with their weight
        std::vector<const std::shared_ptr<CardMetaData>*> regular;
        std::vector<const std::shared_ptr<CardMetaData>*> gold;
    };
    DrawLists drawLists;
};

}  // namespace Game
