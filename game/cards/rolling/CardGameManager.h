#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "game/foundation/events/MulticastEvent.h"

namespace Game {

class Card;
class CardInstanceData;
class CardMetaData;
class CardPackMetaData;
class CardPacketDisplay;

// Rolling packs
// =============
//
// `RollCurrentPack` builds a pack from single draws (`CardDatabase::RollRandomCard`) of one source pack: it can
// steer draws towards cards the player lacks, force gold cards below a price limit that grows as the player
// fills the binder (the premium pack), hold back the third required card of a card set while none is owned, and
// add duplicates of drawn cards; the pack is then ordered by value rarity. `SetSelectedPacket` selects and rolls
// the player's pack; the trade table rolls the opponent's hand with `RollCurrentPack` too.
//
// A seeded run draws in this order: for the premium pack the number of forced gold cards; per draw the design,
// shiny, first edition and value rarity (and the redraws of each steering step); then the duplicates.
//
// The state is static and lasts for one engine run. Main thread.

/// Selects and rolls packs, and counts the games played.
class CardGameManager final : public Engine::Behaviour {
public:
    /// A rolled pack: designs and their instances, position for position.
    struct RolledPack {
        std::vector<std::shared_ptr<CardMetaData>> cards;
        std::vector<std::shared_ptr<CardInstanceData>> cardsData;
    };

    /// Tries of each steering step before it gives up.
    static constexpr int kMaxRedraws = 200;
    /// Preference of `timesPlayed`.
    static constexpr const char* kTimesPlayedKey = "TimesPlayed";

    /// Raised by the pack viewer for each revealed card after the first of a pack.
    [[nodiscard]] static MulticastEvent<Card&>& onOpenedCard();
    /// Raised when a shop shelf is selected (the name is spelt so).
    [[nodiscard]] static MulticastEvent<const std::shared_ptr<CardPackMetaData>&>& onSelecetedPacket();
    /// The selected shop shelf's pack display; reads none once its shop scene is gone.
    [[nodiscard]] static Engine::Ref<CardPacketDisplay>& selectedDisplay();
    /// The pack being bought, opened or played.
    [[nodiscard]] static std::shared_ptr<CardPackMetaData>& selectedPacket();
    /// The player's rolled pack: designs.
    [[nodiscard]] static std::vector<std::shared_ptr<CardMetaData>>& cards();
    /// The player's rolled pack: instances, position for position with `cards`.
    [[nodiscard]] static std::vector<std::shared_ptr<CardInstanceData>>& cardsData();
    /// Value of the current pull, in coins (written by the pack viewer).
    [[nodiscard]] static double& totalPullValue();
    /// The next roll doubles the shiny chance; cleared by `SetSelectedPacket`.
    [[nodiscard]] static bool& isDoubleShinyChance();
    /// Required cards of the current set already owned, counted at start and after each trade.
    [[nodiscard]] static int& numberOfCardsGot();
    /// Price of the selected pack, in coins: set when it is bought, charged when the haul is collected.
    [[nodiscard]] static double& selectedPrice();

    /// Return whether a premium pack is waiting to be opened (the pack shop's VIP help asks). False until a
    /// purchase of premium packs sets it.
    [[nodiscard]] static bool HasPremiumPackToOpen();
    /// Set whether a premium pack is waiting to be opened.
    static void SetHasPremiumPackToOpen(bool value);

    /// Return the number of games played: preference "TimesPlayed".
    [[nodiscard]] static int timesPlayed();
    /// Store the number of games played.
    static void SetTimesPlayed(int value);

    /// Roll a pack of `cardAmount` cards from `selectedPacket` (for the premium pack "IAP", from the highest pack
    /// tier the player owns a regular card of): `cardAmount - minimumNumberOfSwaps` draws when that is positive
    /// (else `cardAmount`), the first `numUnowned` of them redrawn until new to the player, `numForceGold` of them
    /// replaced by gold cards under the gold limit, and `minimumNumberOfSwaps` duplicates when there were fewer
    /// draws than cards; ordered by ascending value rarity, stable. `isEnemypack` counts the player's pack in the
    /// set guard. Empty without a selected pack, a database or a balance (logged).
    static RolledPack RollCurrentPack(int cardAmount, int numUnowned, int minimumNumberOfSwaps, bool isEnemypack,
                                      int numForceGold);
    /// Select `pack` and roll the player's pack: empty this round's new-card list (not stored), roll
    /// `cardsPerPack` cards with 3 duplicates (for the premium pack, new and gold cards as the mode wants), note the
    /// new ones with `AddPulledCard`, and clear `isDoubleShinyChance`.
    static void SetSelectedPacket(const std::shared_ptr<CardPackMetaData>& pack);
    /// Count `numberOfCardsGot` from the current card set.
    static void SetNumberOfCards();
    /// Return the price limit of forced gold cards: from 2000, when no more non-gold sleeves are filled than there
    /// are gold designs, up to 625000 with every sleeve filled; counted by `Binder::RefreshSleevesForCount`.
    [[nodiscard]] static float GoldPriceLimit();

protected:
    /// Answer the stage runner's pack-opening retry (`UpwardHook<IPackSelection>`): the selected pack rolled again.
    void Awake() override;
    /// Listen to level completions: games played, level analytics, and in the card-set mode the owned count.
    void Start() override;

private:
    static void OnLevelComplete(const std::string& levelName);
};

}  // namespace Game
