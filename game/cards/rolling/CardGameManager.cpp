/*
 * Rolls the selected pack and keeps the state of the current run. `SetSelectedPacket` is the
 * entry: it stores the pack, sets the premium quotas, has `RollCurrentPack` draw, adjust,
 * duplicate and sort the cards, and then records them in `CardDatabase`. The accessors hand out
 * the shared state in `internal::State()`, which the draws also read, so the pack must be stored
 * before rolling. `Awake` installs the hook for selecting a pack again, and `Start` connects the
 * handlers that refresh the set count and report completed levels.
 */
#include "game/cards/rolling/CardGameManager.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/runtime/NumberText.h"
#include "engine/runtime/Random.h"
#include "game/cards/balance/GameBalance.h"
#include "game/cards/binder/Binder.h"
#include "game/cards/database/CardDatabase.h"
#include "game/cards/internal/RemoteSwitches.h"
#include "game/cards/internal/RunState.h"
#include "game/cards/levels/LevelProgressionManager.h"
#include "game/cards/model/CardInstanceData.h"
#include "game/cards/model/CardMetaData.h"
#include "game/cards/model/CardPackMetaData.h"
#include "game/foundation/events/GameEvents.h"
#include "game/foundation/hooks/IPackSelection.h"
#include "game/foundation/hooks/UpwardHook.h"
#include "game/foundation/studio/AnalyticsManager.h"
#include "game/foundation/utility/IListExtensions.h"

namespace Game {

namespace {

using RolledCard = CardDatabase::RolledCard;
using Slot = LevelProgressionManager::RequiredCard;

constexpr float kGoldLimitFloor = 2000.0f;    // coins: the limit with no regular sleeve filled
constexpr float kGoldLimitRange = 623000.0f;  // coins added as every regular sleeve fills
// Passed for every selected pack as the number of copies among its cards: a pack of 10 is 7 draws
// and 3 copies.
constexpr int kDuplicatesPerPack = 3;
// These quotas overlap: each forced gold card also uses up one of the unowned cards. In set mode,
// 5 unowned with 2 gold leaves 3 cards to be redrawn until new.
constexpr int kPremiumUnownedInSetMode = 5;
constexpr int kPremiumGoldInSetMode = 2;
constexpr int kPremiumUnowned = 3;
constexpr const char* kTradingLevel = "Trading";
constexpr int kLastNumberedLevel = 99;  // levels from 100 on send only "level_completed"

// The runner of a shop scene loaded for a pack-opening retry asks for the same pack again, which rolls it anew.
class PackSelection final : public IPackSelection {
public:
    // The argument refers to the stored pointer itself, so the assignment in `SetSelectedPacket`
    // leaves the selection unchanged and only the roll is repeated.
    void SelectCurrentPacketAgain() override { CardGameManager::SetSelectedPacket(CardGameManager::selectedPacket()); }
};

// Whether `name` is the name of a required card of the current set; `missingOnly` looks only at unfilled slots.
bool IsRequired(const std::string& name, bool missingOnly)
{
    const LevelProgressionManager::Level* level = LevelProgressionManager::currentLevel();
    if (level == nullptr) return false;
    return std::any_of(level->requiredCards.begin(), level->requiredCards.end(), [&](const Slot& slot) {
        // Slots without a card are skipped, and names are compared so that copies of a design
        // match too.
        return slot.requiredCard && slot.requiredCard->name == name && !(missingOnly && slot.hasCard);
    });
}

// Counts entries, not distinct designs: the same required card twice in a pack counts as 2.
int CountRequired(const std::vector<std::shared_ptr<CardMetaData>>& designs)
{
    return static_cast<int>(std::count_if(
        designs.begin(), designs.end(), [](const auto& design) { return design && IsRequired(design->name, false); }));
}

// The pack the premium pack draws from: the first pack of the highest tier the player owns a regular card of.
std::shared_ptr<CardPackMetaData> PremiumSource(const CardDatabase& database)
{
    // The caller takes null as a sign to let the premium pack draw from itself.
    if (database.cardPackets.empty()) return nullptr;
    const std::shared_ptr<CardPackMetaData>& first = database.cardPackets.front();
    int highest = 0;
    for (const CardDatabase::SavedCard& entry : database.savedCards.list) {
        const std::shared_ptr<CardMetaData> design = database.FindCard(entry.cardName);
        // Gold designs are ignored, so owning a gold card of a high tier does not raise the
        // source.
        if (design && !design->isGold) highest = std::max(highest, design->minimumPacketTier);
    }
    if (highest == 0) return first;  // an empty collection, or only gold and unknown cards
    if (std::shared_ptr<CardPackMetaData> source = database.FindPacketOfTier(highest)) return source;
    Engine::Debug::LogError("CardGameManager: no pack has tier " + std::to_string(highest) +
                            " for the premium pack to draw from; it draws from \"" + (first ? first->id : "") + "\".");
    return first;
}

// Value the premium pack at its source's base value, for the rest of the run.
void PricePremiumLikeSource(GameBalance& balance, const CardPackMetaData& premium, const CardPackMetaData& source)
{
    // Looked up by tier, so the change below reaches any pack that shares the premium pack's tier.
    GameBalance::PacketData* premiumTier = balance.PacketOfTier(premium.tier);
    const GameBalance::PacketData* sourceTier = balance.PacketOfTier(source.tier);
    if (premiumTier == nullptr || sourceTier == nullptr) {
        Engine::Debug::LogError("CardGameManager: the balance data lacks tier " + std::to_string(premium.tier) +
                                " or " + std::to_string(source.tier) + "; the premium pack keeps its base value.");
        return;
    }
    // Written into the live balance data on each premium roll, so the value follows the source as
    // the player's collection grows.
    premiumTier->baseValue = sourceTier->baseValue;
}

// A gold design below `limit` for a forced gold draw, preferring those new to the player; none when no gold
// design is below it.
std::shared_ptr<CardMetaData> ForcedGold(CardDatabase& database, float limit,
                                         const std::shared_ptr<CardPackMetaData>& selected)
{
    std::vector<std::shared_ptr<CardMetaData>> below;
    std::vector<std::shared_ptr<CardMetaData>> fresh;
    for (const auto& design : database.cards) {
        // The limit itself is excluded: a design priced exactly at `limit` is not a candidate.
        if (!design || !design->isGold || !(design->goldPrice < static_cast<double>(limit))) continue;
        below.push_back(design);
        // `IsNewCard` judges a design together with an instance, so a temporary one with the
        // selected pack stands in for the card not yet made.
        auto probe = std::make_shared<CardInstanceData>();
        probe->SetPacket(selected);
        if (database.IsNewCard(*design, probe, false, false)) fresh.push_back(design);
    }
    // Designs already owned are used only when no new one is below the limit.
    std::vector<std::shared_ptr<CardMetaData>>& candidates = fresh.empty() ? below : fresh;
    if (candidates.empty()) return nullptr;
    return IListExtensions::RandomItem(candidates);
}

// Order the pack by ascending value rarity, stable, each design staying with its instance. A pack is a handful of
// cards: an insertion sort in place.
void SortByValueRarity(CardGameManager::RolledPack& pack)
{
    for (std::size_t i = 1; i < pack.cardsData.size(); ++i) {
        // The strict comparison stops at equal rarities, which keeps their order. Rarities 3, 1, 2
        // become 1, 3, 2 and then 1, 2, 3.
        for (std::size_t j = i; j > 0 && pack.cardsData[j]->valueRarity < pack.cardsData[j - 1]->valueRarity; --j) {
            // Both lists are swapped at the same index, because a card is a design and an instance
            // at equal positions.
            std::swap(pack.cardsData[j], pack.cardsData[j - 1]);
            std::swap(pack.cards[j], pack.cards[j - 1]);
        }
    }
}

}  // namespace

// Returns a reference into the shared run state, as the accessors after it do, so a caller's
// change is seen by all other users of that state.
MulticastEvent<Card&>& CardGameManager::onOpenedCard()
{
    return internal::State().onOpenedCard;
}

MulticastEvent<const std::shared_ptr<CardPackMetaData>&>& CardGameManager::onSelecetedPacket()
{
    return internal::State().onSelecetedPacket;
}

Engine::Ref<CardPacketDisplay>& CardGameManager::selectedDisplay()
{
    return internal::State().selectedDisplay;
}

std::shared_ptr<CardPackMetaData>& CardGameManager::selectedPacket()
{
    return internal::State().selectedPacket;
}

std::vector<std::shared_ptr<CardMetaData>>& CardGameManager::cards()
{
    return internal::State().cards;
}

std::vector<std::shared_ptr<CardInstanceData>>& CardGameManager::cardsData()
{
    return internal::State().cardsData;
}

double& CardGameManager::totalPullValue()
{
    return internal::State().totalPullValue;
}

// Read by each draw of `RollRandomCard` and cleared at the end of `SetSelectedPacket`, so it
// covers the whole next selected pack.
bool& CardGameManager::isDoubleShinyChance()
{
    return internal::State().isDoubleShinyChance;
}

// A snapshot taken by `SetNumberOfCards`, not a live count. `RollCurrentPack` holds back required
// cards only while it is 0.
int& CardGameManager::numberOfCardsGot()
{
    return internal::State().numberOfCardsGot;
}

double& CardGameManager::selectedPrice()
{
    return internal::State().selectedPrice;
}

bool CardGameManager::HasPremiumPackToOpen()
{
    return internal::State().hasPremiumPackToOpen;
}

void CardGameManager::SetHasPremiumPackToOpen(bool value)
{
    internal::State().hasPremiumPackToOpen = value;
}

// Kept in the player preferences, so it lasts between sessions, unlike the run state above.
int CardGameManager::timesPlayed()
{
    return Engine::PlayerPrefs::GetInt(kTimesPlayedKey, 0);
}

void CardGameManager::SetTimesPlayed(int value)
{
    Engine::PlayerPrefs::SetInt(kTimesPlayedKey, value);
}

// Raises the gold price limit with the share of regular sleeves filled. With 120 sleeves, 20 gold
// designs and 70 unlocked, the share is (70 - 20) / 100 = 0.5 and the limit is 2000 + 0.5 * 623000
// = 313500.
float CardGameManager::GoldPriceLimit()
{
    const Binder::SleeveTotals totals = Binder::RefreshSleevesForCount();
    // Stays 0 without a database, and then all sleeves count as regular.
    int gold = 0;
    if (const CardDatabase* database = CardDatabase::instance.Get()) {
        gold = static_cast<int>(std::count_if(database->cards.begin(), database->cards.end(),
                                              [](const auto& design) { return design && design->isGold; }));
    }
    const double regularSleeves = totals.totalCards - gold;
    if (regularSleeves <= 0) return kGoldLimitFloor;  // no regular sleeve to fill: nothing to divide by
    const float x = static_cast<float>(totals.totalUnlocked - gold) / static_cast<float>(regularSleeves);
    // The share is negative when fewer sleeves are unlocked than there are gold designs.
    if (x < 0.0f) return kGoldLimitFloor;
    // The cap at 1 keeps the limit at 625000 or below.
    return kGoldLimitFloor + std::min(x, 1.0f) * kGoldLimitRange;
}

// Rolls a pack without storing it or adding it to the collection; the caller does that. Each draw
// passes three adjustments in order: redraw until new, replace with gold, hold back a required
// card. Copies are added after the draws, and the sort comes last. `isEnemypack` changes only how
// required cards are counted.
CardGameManager::RolledPack CardGameManager::RollCurrentPack(int cardAmount, int numUnowned, int minimumNumberOfSwaps,
                                                             bool isEnemypack, int numForceGold)
{
    RolledPack pack;
    CardDatabase* database = CardDatabase::instance.Get();
    GameBalance* balance = GameBalance::instance.Get();
    // Held by value, so the pack stays alive and the same for the whole roll even if the selection
    // changes.
    const std::shared_ptr<CardPackMetaData> selected = selectedPacket();
    if (database == nullptr || balance == nullptr || !selected) {
        Engine::Debug::LogError(
            "CardGameManager: a pack is rolled only with a selected pack, a CardDatabase and a "
            "GameBalance.");
        return pack;
    }

    // `source` supplies the candidates, while `selected` stays the pack the player chose. They
    // differ only for the premium pack.
    std::shared_ptr<CardPackMetaData> source = selected;
    if (selected->id == CardPackMetaData::kPremiumId) {
        if (std::shared_ptr<CardPackMetaData> premiumSource = PremiumSource(*database)) {
            source = premiumSource;
            PricePremiumLikeSource(*balance, *selected, *source);
        } else {
            Engine::Debug::LogError("CardGameManager: the catalogue has no pack; the premium pack draws from itself.");
        }
    }
    // Computed once, so all forced gold cards of the pack share one limit.
    const float maxValue = GoldPriceLimit();

    // Room for the copies is left only when at least one card is drawn. For 10 cards with 3 copies
    // there are 7 draws; for 3 cards with 3 copies there are 3 draws and no copies.
    const int draws = cardAmount > minimumNumberOfSwaps ? cardAmount - minimumNumberOfSwaps : cardAmount;
    // A negative amount would turn into a huge size in the cast, hence the lower bound of 0.
    pack.cards.reserve(static_cast<std::size_t>(std::max(cardAmount, 0)));
    pack.cardsData.reserve(static_cast<std::size_t>(std::max(cardAmount, 0)));
    for (int draw = 0; draw < draws; ++draw) {
        RolledCard card = database->RollRandomCard(source, false, false);
        // The pack comes out one card shorter, and the quotas below are not used up.
        if (!card.cardMetaData) continue;  // nothing to draw: logged by the draw

        // Waits until the forced gold cards are done, since those replace the draw anyway.
        if (numForceGold == 0 && numUnowned >= 1) {
            // Bounded, because a player who owns everything would otherwise keep the loop running.
            // After `kMaxRedraws` tries the last card stays, owned or not.
            for (int tries = 0;
                 !database->IsNewCard(*card.cardMetaData, card.cardInstanceData, false, false) && tries < kMaxRedraws;
                 ++tries) {
                RolledCard again = database->RollRandomCard(source, false, false);
                if (!again.cardMetaData) break;
                card = std::move(again);
            }
            // Counted down even when no new card was found, so the next draw does not try again on
            // its behalf.
            --numUnowned;
        }

        if (numForceGold >= 1) {
            if (std::shared_ptr<CardMetaData> gold = ForcedGold(*database, maxValue, selected)) {
                card.cardMetaData = std::move(gold);
                // A fresh instance drops the finishes and value rarity rolled for the regular card
                // it replaces.
                card.cardInstanceData = std::make_shared<CardInstanceData>();
                card.cardInstanceData->SetPacket(source);
            } else {
                Engine::Debug::LogError("CardGameManager: no gold card is priced below " +
                                        Engine::NumberText::Format(maxValue) + "; the pack keeps a regular card.");
            }
            // Both counts go down even when no gold card was found; the draw kept its regular card
            // and the quota is not carried over.
            --numForceGold;
            --numUnowned;
        }

        // Hold back the third required card of the set while the player owns none of them.
        if (internal::UseLevelProgressionMode() && numForceGold == 0 && numberOfCardsGot() == 0 &&
            IsRequired(card.cardMetaData->name, isEnemypack)) {
            // This card counts as 1, so two required cards already in the pack make 3 and trigger
            // the redraw. For an enemy pack the player's current cards are added, because both
            // packs are in the same round.
            const int count = 1 + CountRequired(pack.cards) + (isEnemypack ? CountRequired(cards()) : 0);
            if (count >= 3) {
                // The redraw rejects any required card, including one whose slot is filled, which
                // is stricter than the check that led here for an enemy pack.
                for (int tries = 0; IsRequired(card.cardMetaData->name, false) && tries < kMaxRedraws; ++tries) {
                    RolledCard again = database->RollRandomCard(source, false, false);
                    if (!again.cardMetaData) break;
                    card = std::move(again);
                }
                if (IsRequired(card.cardMetaData->name, false)) {
                    Engine::Debug::Log("Unable to find a card not required for level set");
                }
                Engine::Debug::Log("rolled new card to avoid player getting all 3 cards for set in this round");
            }
        }

        pack.cards.push_back(std::move(card.cardMetaData));
        pack.cardsData.push_back(std::move(card.cardInstanceData));
    }

    // The same condition as for `draws` above, so copies are added only when room was left for
    // them. An empty pack has nothing to copy.
    if (cardAmount > minimumNumberOfSwaps && minimumNumberOfSwaps >= 1 && !pack.cards.empty()) {
        for (int copy = 0; copy < minimumNumberOfSwaps; ++copy) {
            // Picks from the growing list, so a design that was already copied becomes more likely
            // and can appear three times or more.
            const std::shared_ptr<CardMetaData> design = IListExtensions::RandomItem(pack.cards);
            std::size_t original = 0;
            // Finds the first equal design, so the copy is made from that entry's instance. The
            // search has no bound because the picked design comes from this list.
            while (!pack.cards[original]->Equals(*design))
                ++original;
            pack.cards.push_back(design);
            pack.cardsData.push_back(pack.cardsData[original]->CopyForDuplicate());
            Engine::Debug::Log("rolled dupe card");
        }
    }

    // Done after the copies are appended, so they take their place by value rarity instead of all
    // standing at the end.
    SortByValueRarity(pack);
    return pack;
}

// Selects the pack and rolls it at once, replacing the cards of the previous one. A null pack
// changes nothing. Calling it again with the same pack gives new cards and records those too.
void CardGameManager::SetSelectedPacket(const std::shared_ptr<CardPackMetaData>& pack)
{
    if (!pack) {
        Engine::Debug::LogError("CardGameManager: no pack to select.");
        return;
    }
    // Stored before the roll, because `RollCurrentPack` and `RollRandomCard` read the selection
    // from the shared state rather than from a parameter.
    selectedPacket() = pack;
    CardDatabase* database = CardDatabase::instance.Get();
    if (database != nullptr) database->newCardsThisRound.list.clear();  // stored by the first AddPulledCard
    const GameBalance* balance = GameBalance::instance.Get();
    // Without a balance the amount is 0, and `RollCurrentPack` logs the error and returns an empty
    // pack.
    const int cardAmount = balance != nullptr ? balance->activeData->cardsPerPack : 0;

    // Both stay 0 for ordinary packs, which are then neither redrawn for new cards nor given
    // forced gold.
    int numUnowned = 0;
    int numForceGold = 0;
    if (pack->id == CardPackMetaData::kPremiumId) {
        if (internal::UseLevelProgressionMode()) {
            numUnowned = kPremiumUnownedInSetMode;
            numForceGold = kPremiumGoldInSetMode;
        } else {
            numUnowned = kPremiumUnowned;
            // The upper bound is excluded, so this gives 1 or 2 gold cards, leaving 2 or 1 of the
            // 3 unowned cards to be found by redraws.
            numForceGold = Engine::Random::Range(1, 3);
        }
    }
    RolledPack rolled = RollCurrentPack(cardAmount, numUnowned, kDuplicatesPerPack, false, numForceGold);
    cards() = std::move(rolled.cards);
    cardsData() = std::move(rolled.cardsData);
    if (database != nullptr) {
        // Recorded only after the whole pack is rolled, so the checks for new cards during the
        // roll see the collection as it was before this pack.
        for (std::size_t i = 0; i < cards().size(); ++i)
            database->AddPulledCard(*cards()[i], cardsData()[i]);
    }
    // Cleared after the roll, since the draws read it; a roll that produced no cards uses it up as
    // well.
    isDoubleShinyChance() = false;
}

// Takes the count of collected set cards as it is now; cards gained later do not show until the
// next call.
void CardGameManager::SetNumberOfCards()
{
    numberOfCardsGot() = LevelProgressionManager::requiredCardsCollected();
}

void CardGameManager::Awake()
{
    // A function-local static lives until the program ends, so the hook's pointer stays valid
    // after this object and its scene are gone.
    static PackSelection packs;
    UpwardHook<IPackSelection>::Set([] { return &packs; });
}

void CardGameManager::Start()
{
    if (internal::UseLevelProgressionMode()) {
        // Keeps the count current after the trading level, so the next pack is no longer held back
        // once the player has a required card.
        GameEvents::onLevelComplete().Connect(*this, [](const std::string& level) {
            if (level == kTradingLevel) SetNumberOfCards();
        });
        // Sets the count at the start too, as no level needs to have ended before the first pack
        // is rolled.
        SetNumberOfCards();
    }
    // Connected in both modes, so plays are counted and reported without level progression as
    // well.
    GameEvents::onLevelComplete().Connect(*this, [](const std::string& level) { OnLevelComplete(level); });
}

void CardGameManager::OnLevelComplete(const std::string& levelName)
{
    // Stored before the milestone check, which therefore includes the level just finished: the
    // fifth completion sends "Played_5_Times".
    const int played = timesPlayed() + 1;
    SetTimesPlayed(played);
    if (played == 5 || played == 10 || played == 15 || played == 20) {
        const std::string milestone = "Played_" + std::to_string(played) + "_Times";
        DroskAnalytics::AnalyticsManager::TrackEvent(
            milestone, Halvern::Firebase::AnalyticsParameters{{milestone, std::string("Yes")}});
    }
    // The reported number comes from `GameEvents`, not from the count of plays above.
    const int level = GameEvents::Level();
    DroskAnalytics::AnalyticsManager::TrackEvent(
        "level_completed",
        Halvern::Firebase::AnalyticsParameters{{"level", std::to_string(level)}, {"level_type", levelName}});
    if (level <= kLastNumberedLevel) {
        // "D2" pads to two digits, so level 7 sends "level_07_completed" and level 42 sends
        // "level_42_completed".
        DroskAnalytics::AnalyticsManager::TrackEvent("level_" + Engine::NumberText::Format(level, "D2") + "_completed");
    }
}

}  // namespace Game
