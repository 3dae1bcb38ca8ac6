// The drawing half of CardDatabase: single cards, the VIP card and copies.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/runtime/Random.h"
#include "game/cards/balance/GameBalance.h"
#include "game/cards/database/CardDatabase.h"
#include "game/cards/internal/RemoteSwitches.h"
#include "game/cards/internal/Tickets.h"
#include "game/cards/levels/LevelProgressionManager.h"
#include "game/cards/rolling/CardGameManager.h"
#include "game/foundation/utility/IListExtensions.h"

namespace Game {

namespace {

using RolledCard = CardDatabase::RolledCard;
using Design = std::shared_ptr<CardMetaData>;

// The value rarity a forced legendary draw assigns in place of the ticket roll.
constexpr int kLegendaryRarity = 4;
constexpr int kMaxWeight = 1 << 20;  // far above any authored weight; keeps the sum of a catalogue's weights an int

void DrawError(const CardPackMetaData& packet, const std::string& what)
{
    Engine::Debug::LogError("CardDatabase: pack \"" + packet.id + "\" " + what);
}

// Return the design at `position` of the weighted list: each candidate that is not gold `weight` times, in order.
const Design& AtWeightedPosition(const std::vector<std::pair<const Design*, int>>& weighted, int position)
{
    // Each design covers `weight` consecutive positions. With weights 3 and 2, position 3 is not
    // below 3, becomes 0 and falls to the second design.
    for (const auto& [design, weight] : weighted) {
        if (position < weight) return *design;
        position -= weight;
    }
    return *weighted.back().first;  // unreachable: the position is below the total weight
}

// Value rarity by tickets: k in 1..maxValueRarity gets `TicketsOf` its chance.
int RollValueRarity(const CardPackMetaData& packet, const GameBalance::Data& balance)
{
    // A rarity beyond the balance list gets no ticket: a data error the validator rules out.
    const int kinds = std::clamp(packet.maxValueRarity, 0, static_cast<int>(balance.cards.size()));
    // Value rarities count from 1 and the balance list from 0, hence k - 1. The clamp above keeps
    // k inside the list.
    auto tickets = [&balance](int k) {
        return internal::TicketsOf(balance.cards[static_cast<std::size_t>(k - 1)].chance);
    };
    int total = 0;
    for (int k = 1; k <= kinds; ++k)
        total += tickets(k);
    // Checked before the draw, since a range from 0 to 0 holds no position to pick.
    if (total == 0) {
        DrawError(packet, "has no value rarity with tickets; the card gets value rarity 1.");
        return 1;
    }
    // With tickets 70, 25 and 5 the total is 100; position 80 passes the first rarity, becomes 10,
    // and is below 25, so the result is 2.
    int position = Engine::Random::Range(0, total);
    for (int k = 1; k <= kinds; ++k) {
        if (position < tickets(k)) return k;
        position -= tickets(k);
    }
    return 1;  // unreachable: the position is below the total
}

}  // namespace

// Draws in three steps: collect the candidates, pick a design, then roll the finishes and value
// rarity of a new instance. A missing pack or balance, or a catalogue without candidates, gives an
// empty pair, so callers test `cardMetaData` before using it. When a preferred list is empty the
// draw falls back to another one and logs an error rather than failing.
CardDatabase::RolledCard CardDatabase::RollRandomCard(const std::shared_ptr<CardPackMetaData>& packet, bool forceGold,
                                                      bool forceLegendary)
{
    const GameBalance* balance = GameBalance::instance.Get();
    if (!packet || balance == nullptr) {
        Engine::Debug::LogError("CardDatabase: a card is drawn only from a pack, with a GameBalance.");
        return {};
    }
    const GameBalance::Data& active = *balance->activeData;

    // Candidates, in catalogue order; the weights and switches are read once for the whole draw.
    const bool levelCards = internal::LevelCardProgression();
    const int levelIndex = levelCards ? LevelProgressionManager::currentLevelIndex() : 0;
    const std::shared_ptr<CardPackMetaData>& selected = CardGameManager::selectedPacket();
    // The weights follow the pack the player selected, while the candidates below follow `packet`.
    // The two differ when the premium pack draws from another pack.
    const bool tierWeights = levelCards && selected != nullptr;
    const int selectedTier = selected ? selected->tier : 0;
    // The lists are a member reused by every draw, so they are cleared first. They hold pointers
    // to elements of `cards`, which must not change size or order while the draw uses them.
    auto& [weighted, regular, gold] = drawLists;
    weighted.clear();
    regular.clear();
    gold.clear();
    int totalWeight = 0;
    for (const Design& design : cards) {
        if (!design) continue;
        // With level progression the current level decides what can appear; without it the tier of
        // the pack does.
        const bool candidate =
            levelCards ? design->minimumLevelToShow <= levelIndex : design->minimumPacketTier <= packet->tier;
        if (!candidate) continue;
        // Gold designs stay out of the weighted list, so their own selection weight has no effect
        // on the draw.
        if (design->isGold) {
            gold.push_back(&design);
            continue;
        }
        // Kept even when the weight turns out to be zero, because this list is the fallback when
        // no design has a positive weight.
        regular.push_back(&design);
        // The cap is applied before summing, so one huge weight cannot overflow `totalWeight`.
        // Weights of zero or less are left out of the weighted draw.
        const int weight = std::min(design->SelectionRarityFor(tierWeights, selectedTier), kMaxWeight);
        if (weight > 0) {
            weighted.emplace_back(&design, weight);
            totalWeight += weight;
        }
    }

    Design design;
    if (forceGold && !gold.empty()) {
        design = *IListExtensions::RandomItem(gold);
    } else {
        if (forceGold) DrawError(*packet, "has no gold card to force; a regular card is drawn.");
        // One gold candidate, chosen first, joins the list once when gold is not kept for the premium pack.
        const Design* extraGold =
            !forceGold && !gold.empty() && !internal::GoldCardIAPOnly() ? IListExtensions::RandomItem(gold) : nullptr;
        // The extra gold card takes one position after all the weights. With a total weight of 100
        // the list has 101 positions, and only position 100 gives gold, a chance of 1 in 101.
        const int listSize = totalWeight + (extraGold != nullptr ? 1 : 0);
        if (listSize > 0) {
            const int position = Engine::Random::Range(0, listSize);
            // A position at or above `totalWeight` exists only when `extraGold` is set, so the
            // dereference never meets null.
            design = position < totalWeight ? AtWeightedPosition(weighted, position) : *extraGold;
        } else if (!regular.empty()) {
            DrawError(*packet, "has no weighted card to draw; one of its cards is drawn evenly.");
            design = *IListExtensions::RandomItem(regular);
        } else if (!gold.empty()) {
            DrawError(*packet, "has no regular card to draw; one of its gold cards is drawn.");
            design = *IListExtensions::RandomItem(gold);
        } else {
            DrawError(*packet, "has no card to draw.");
            return {};
        }
    }

    auto instance = std::make_shared<CardInstanceData>();
    instance->SetPacket(packet);

    // A copy, so the doubling below lasts for this card and leaves the balance data as it is.
    GameBalance::ChanceMultiplier shinyChance = active.shiny;
    // Only the chance is doubled, not the multiplier. `CardGameManager::SetSelectedPacket` clears
    // the flag once its pack is rolled.
    if (CardGameManager::isDoubleShinyChance()) shinyChance.chance *= 2.0f;
    // Gold cards skip both finish rolls, so their instance keeps the finishes it was created with.
    if (!design->isGold) {
        if (levelCards) {
            // Only the required cards of the current set roll a finish, and only the finish they need.
            const LevelProgressionManager::Level* level = LevelProgressionManager::currentLevel();
            if (level != nullptr) {
                auto slot = std::find_if(level->requiredCards.begin(), level->requiredCards.end(),
                                         [&design](const LevelProgressionManager::RequiredCard& card) {
                                             // Matched by name, so a slot holding a separate copy
                                             // of the design still counts.
                                             return card.requiredCard && card.requiredCard->name == design->name;
                                         });
                if (slot != level->requiredCards.end()) {
                    if (slot->shiny) {
                        // The pack's modifier is added to the chance after any doubling. The rolls
                        // without level progression, further down, leave the modifiers out.
                        instance->isShiny = GameBalance::RollBool(
                            {shinyChance.chance + packet->shinyCardModifier, shinyChance.multiplier});
                    }
                    if (slot->firstEdition) {
                        instance->isFirstEdition =
                            GameBalance::RollBool({active.firstEdition.chance + packet->firstEditionModifier,
                                                   active.firstEdition.multiplier});
                    }
                }
            }
        } else {
            instance->isShiny = GameBalance::RollBool(shinyChance);
            instance->isFirstEdition = GameBalance::RollBool(active.firstEdition);
        }
    }
    // Set for gold and regular designs alike; the pack's `maxValueRarity` does not limit a forced
    // legendary.
    instance->valueRarity = forceLegendary ? kLegendaryRarity : RollValueRarity(*packet, active);
    return {std::move(design), std::move(instance)};
}

// Falls back to a regular card, with a logged error, when the pack has no gold candidate.
CardDatabase::RolledCard CardDatabase::RollGoldCard(const std::shared_ptr<CardPackMetaData>& packet)
{
    return RollRandomCard(packet, true, false);
}

// Forces the value rarity only. The design is drawn as for an ordinary card and may be gold.
CardDatabase::RolledCard CardDatabase::RollLegendaryCard(const std::shared_ptr<CardPackMetaData>& packet)
{
    return RollRandomCard(packet, false, true);
}

// Builds a card from given values without any random draw. The design is a new object filled from
// `card`, so its pointer differs from the catalogue's and comparisons must go by content.
CardDatabase::RolledCard CardDatabase::RollCard(const CardMetaData& card,
                                                const std::shared_ptr<CardPackMetaData>& packet, bool shiny,
                                                bool firstEdition, int valueRarity, int power)
{
    auto copy = std::make_shared<CardMetaData>();
    copy->SetData(card);
    auto instance = std::make_shared<CardInstanceData>();
    instance->SetPacket(packet);
    instance->isShiny = shiny;
    instance->isFirstEdition = firstEdition;
    instance->valueRarity = valueRarity;
    instance->power = power;
    return {std::move(copy), std::move(instance)};
}

// Picks a shiny first edition the player lacks. For each family it offers the generations that
// continue what the player owns, keeps those within the bought tiers, and draws one evenly. The
// pair is empty when there is no database or no candidate.
CardDatabase::RolledCard CardDatabase::GetVIPCard()
{
    const CardDatabase* database = instance.Get();
    if (database == nullptr) return {};

    // What the player owns, by design.
    struct Owned {
        const CardMetaData* design;
        bool shinyFirstEdition;
    };
    std::vector<Owned> owned;
    for (const SavedCard& entry : database->savedCards.list) {
        // Saved entries whose design is no longer in the catalogue, or that have no instance,
        // count as not owned.
        if (const Design design = database->FindCard(entry.cardName); design && entry.instance) {
            owned.push_back({design.get(), entry.instance->isShiny && entry.instance->isFirstEdition});
        }
    }
    auto owns = [&owned](const std::string& family, int generation, bool shinyFirstEditionOnly) {
        return std::any_of(owned.begin(), owned.end(), [&](const Owned& card) {
            return card.design->family == family && card.design->generation == generation &&
                   (!shinyFirstEditionOnly || card.shinyFirstEdition);
        });
    };

    std::vector<std::string> families;
    for (const Design& design : database->cards) {
        if (design && std::find(families.begin(), families.end(), design->family) == families.end()) {
            families.push_back(design->family);
        }
    }
    // Without a stored value the result is -1, which rules out designs of tier 0 and above.
    const int highestBought = Engine::PlayerPrefs::GetInt(kHighestBoughtPacketTierKey, -1);
    std::vector<Design> candidates;
    for (const std::string& family : families) {
        int highestGeneration = 0;
        for (const Design& design : database->cards) {
            if (design && design->family == family) highestGeneration = std::max(highestGeneration, design->generation);
        }
        for (int generation = 1; generation <= highestGeneration; ++generation) {
            // A generation is skipped when its shiny first edition is owned, or when the one
            // before it is not owned in any finish. Owning only a plain generation 1 offers
            // generations 1 and 2, but not 3.
            if (owns(family, generation, true) || (generation > 1 && !owns(family, generation - 1, false))) continue;
            // The first design in catalogue order stands for its generation, so a gold or too high
            // one there drops the generation even if another design would qualify.
            auto first = std::find_if(database->cards.begin(), database->cards.end(), [&](const Design& design) {
                return design && design->family == family && design->generation == generation;
            });
            // Generation numbers may have gaps below the family's highest.
            if (first == database->cards.end()) continue;
            if ((*first)->minimumPacketTier <= highestBought && !(*first)->isGold) candidates.push_back(*first);
        }
    }
    if (candidates.empty()) return {};

    Design design = IListExtensions::RandomItem(candidates);
    auto card = std::make_shared<CardInstanceData>();
    card->isShiny = true;
    card->isFirstEdition = true;
    // The generation number serves as the tier to look the pack up by.
    card->SetPacket(database->FindPacketOfTier(design->generation));
    return {std::move(design), std::move(card)};
}

// Runs the full selection, including its random pick when there are candidates. A later
// `GetVIPCard` draws again and may return a different card.
bool CardDatabase::IsVIPCardAvailable()
{
    return GetVIPCard().cardMetaData != nullptr;
}

}  // namespace Game
