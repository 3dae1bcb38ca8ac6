/*
 * Tests loaded card content against the rules that tie its catalogues, balance sets, card sets and
 * achievements together, and returns one text line per breach. `Validate` starts from the load
 * errors, gathers the non-null designs once and runs the checks in a fixed order, each appending
 * to the same list. No check stops a later one, so a single run reports breaches from every area.
 * The content is only read, and the gathered design pointers point into it.
 */
#include "game/cards/content/CardContentValidator.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/runtime/NumberText.h"
#include "game/cards/binder/BinderCounter.h"
#include "game/cards/content/CardContent.h"
#include "game/cards/internal/RemoteSwitches.h"
#include "game/cards/internal/Tickets.h"
#include "game/cards/model/CardMetaData.h"
#include "game/cards/model/CardPackMetaData.h"

namespace Game {

namespace {

// Some messages below spell these limits out as digits (2000, 10, 3 and 5), so a changed constant
// needs its message text changed as well.
constexpr double kCheapestGoldLimit = 2000;  // the gold limit of a fresh player
constexpr int kRegularPackTiers = 6;
constexpr double kFreshPlayerCoins = 10;     // what a fresh player can pay for the first pack
constexpr int kMinimumCardsPerPack = 4;      // 3 draws become 3 duplicates only above 3 cards
constexpr double kMultiplierSteps = 1024;    // multipliers are whole numbers of 1/1024, so values stay exact
constexpr std::size_t kMinimumCardSets = 5;  // 4 playable sets and the sentinel
constexpr std::size_t kRequiredPerSet = 3;

using Errors = std::vector<std::string>;

std::string Quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

std::string Number(double value)
{
    return Engine::NumberText::Format(value);
}

bool IsWhole(double value)
{
    // The finite test is needed because the floor of infinity is infinity, which would pass as
    // whole. 2.0 passes; 2.5 has floor 2 and fails.
    return std::isfinite(value) && std::floor(value) == value;
}

// The catalogue's designs, null entries left out.
std::vector<const CardMetaData*> Designs(const CardContent& content)
{
    std::vector<const CardMetaData*> designs;
    for (const auto& design : content.cards) {
        if (design) designs.push_back(design.get());
    }
    return designs;
}

// Returns the first match, as `CardContent::Levels` does, so both resolve a name to the same
// design. The pointers are used untested, so the list must come from `Designs`.
const CardMetaData* Named(const std::vector<const CardMetaData*>& designs, std::string_view name)
{
    for (const CardMetaData* design : designs) {
        if (design->name == name) return design;
    }
    return nullptr;
}

// Works in two passes: the first walks the raw list, so a message can give the index of a null or
// nameless entry; the second groups the regular cards by family and judges each group.
void CheckCatalogue(const CardContent& content, const std::vector<const CardMetaData*>& designs, Errors& errors)
{
    std::set<std::string> names;
    std::set<std::string> ids;
    for (std::size_t index = 0; index < content.cards.size(); ++index) {
        const auto& design = content.cards[index];
        if (!design) {
            errors.push_back("cards[" + std::to_string(index) + "]: it is not a card record");
            continue;
        }
        const std::string record = "card " + Quoted(design->name);
        if (design->name.empty()) errors.push_back("cards[" + std::to_string(index) + "]: the card has no name");
        // The first holder of a name passes and each later one is reported. Empty names take part,
        // so a second nameless card gets this line too.
        if (!names.insert(design->name).second) errors.push_back(record + ": the name is used by an earlier card");
        if (!ids.insert(design->uniqueID).second) {
            errors.push_back(record + ": uniqueID " + Quoted(design->uniqueID) + " is used by an earlier card");
        }
        // The family loop below tests the opposite direction. Together they keep gold and regular
        // cards from sharing a family, whatever its name.
        if (design->isGold && !BinderCounter::IsGoldFamily(design->family)) {
            errors.push_back(record + ": a gold card must be in a family whose name contains \"Gold\"");
        }
    }

    std::map<std::string, std::vector<int>> regularGenerations;  // family -> generations, in first-seen order below
    std::vector<std::string> regularFamilies;
    for (const CardMetaData* design : designs) {
        if (design->isGold) continue;
        // An empty list is added only for a family not met before, and `added` then notes its
        // name. The map sorts by name, so the separate list is what keeps the reports in catalogue
        // order.
        auto [entry, added] = regularGenerations.try_emplace(design->family);
        if (added) regularFamilies.push_back(design->family);
        entry->second.push_back(design->generation);
    }
    for (const std::string& family : regularFamilies) {
        const std::string record = "family " + Quoted(family);
        if (BinderCounter::IsGoldFamily(family)) {
            errors.push_back(record + ": a regular family's name must not contain \"Gold\"");
        }
        std::vector<int> generations = regularGenerations[family];
        std::sort(generations.begin(), generations.end());
        // Comparing the whole sorted list catches a gap, a repeat and an extra at once: 3, 1, 2
        // sorts to 1, 2, 3 and passes, while 1, 2, 2 and 1, 2, 3, 3 fail.
        if (generations != std::vector<int>{1, 2, 3}) {
            errors.push_back(record + ": a regular family must hold exactly generations 1, 2 and 3");
        }
    }
    // `none_of` is true for an empty list, so a catalogue without gold cards is reported too. The
    // price must be strictly below the limit: 1999 passes, 2000 does not.
    if (std::none_of(designs.begin(), designs.end(), [](const CardMetaData* design) {
            return design->isGold && design->goldPrice < kCheapestGoldLimit;
        })) {
        errors.push_back("catalogue: no gold card has a goldPrice below 2000");
    }
}

void CheckPacks(const CardContent& content, const std::vector<const CardMetaData*>& designs, Errors& errors)
{
    std::set<std::string> ids;
    std::map<int, int> packsOfTier;
    for (std::size_t index = 0; index < content.cardPackets.size(); ++index) {
        const auto& pack = content.cardPackets[index];
        if (!pack) {
            errors.push_back("cardPackets[" + std::to_string(index) + "]: it is not a pack record");
            continue;
        }
        if (!ids.insert(pack->id).second)
            errors.push_back("pack " + Quoted(pack->id) + ": the id is used by an earlier pack");
        ++packsOfTier[pack->tier];
    }
    // Both branches convert to one temporary shared pointer, which the const reference keeps alive
    // to the end of the function. An empty list and a null first entry both lead to the "there is
    // no pack" message.
    const auto& first = content.cardPackets.empty() ? nullptr : content.cardPackets.front();
    if (!first || first->tier != 1) {
        errors.push_back(first ? "pack " + Quoted(first->id) + ": cardPackets[0] must be on tier 1"
                               : "cardPackets: cardPackets[0] must be on tier 1, and there is no pack");
    }
    for (int tier = 1; tier <= kRegularPackTiers; ++tier) {
        // `contains` leaves the map as it is. Indexing with [] would insert a zero count for a
        // missing tier, and the card check below would then take that tier as present.
        if (!packsOfTier.contains(tier))
            errors.push_back("pack tier " + std::to_string(tier) + ": no pack has this tier");
    }
    for (const CardMetaData* design : designs) {
        // The match is exact: with packs on tiers 1 to 6, a card with minimum tier 0 or 7 is
        // reported.
        if (!packsOfTier.contains(design->minimumPacketTier)) {
            errors.push_back("card " + Quoted(design->name) + ": no pack has its minimumPacketTier " +
                             std::to_string(design->minimumPacketTier));
        }
    }
    for (const auto& pack : content.cardPackets) {
        // Needs the finished count, so that a pack later in the list also counts as sharing the
        // tier. The [] inserts nothing here, as each non-null pack's tier was counted above.
        if (pack && pack->id == CardPackMetaData::kPremiumId && packsOfTier[pack->tier] > 1) {
            errors.push_back("pack " + Quoted(pack->id) + ": its tier " + std::to_string(pack->tier) +
                             " is shared with another pack");
        }
    }
}

void CheckMultiplier(const std::string& record, float multiplier, Errors& errors)
{
    // The product is taken in double, so scaling adds no rounding: 1.5 gives 1536 and passes, 1.1
    // gives about 1126.4 and fails. NaN and infinity fail in `IsWhole`.
    if (!IsWhole(static_cast<double>(multiplier) * kMultiplierSteps)) {
        errors.push_back(record + ": the multiplier " + Engine::NumberText::Format(multiplier) +
                         " is not a whole number of 1/1024");
    }
}

// Runs once per balance set, with `name` as the prefix that tells their messages apart; the same
// packs must fit both sets. The pack loop comes first because the card entry loop needs its
// `highestRarity`.
void CheckBalance(const CardContent& content, const std::string& name, const GameBalance::Data& data, Errors& errors)
{
    int highestRarity = 0;
    for (const auto& pack : content.cardPackets) {
        if (!pack) continue;
        const std::string record = "pack " + Quoted(pack->id);
        if (pack->maxValueRarity < 1) {
            errors.push_back(record + ": maxValueRarity " + std::to_string(pack->maxValueRarity) + " is below 1");
        }
        // The size is cast to int so that a negative rarity compares as a negative number; against
        // an unsigned size it would become huge and be reported here as well.
        if (pack->maxValueRarity > static_cast<int>(data.cards.size())) {
            errors.push_back(record + ": maxValueRarity " + std::to_string(pack->maxValueRarity) + " is above the " +
                             std::to_string(data.cards.size()) + " entries of " + name + ".cards");
        }
        // Tiers count from 1 and entries from 0, so tier t belongs to `packets[t - 1]`: with 7
        // entries, tiers 1 to 7 pass, and 0 and 8 are reported.
        if (pack->tier < 1 || pack->tier > static_cast<int>(data.packets.size())) {
            errors.push_back(record + ": tier " + std::to_string(pack->tier) + " has no entry in " + name + ".packets");
        }
        highestRarity = std::max(highestRarity, pack->maxValueRarity);
    }
    for (std::size_t index = 0; index < data.cards.size(); ++index) {
        const std::string record = name + ".cards[" + std::to_string(index) + "]";
        // Value rarity r sits at index r - 1. If the highest `maxValueRarity` is 4, indices 0 to 3
        // need tickets and later entries may have none. The test uses the converted tickets, not
        // the raw chance.
        if (static_cast<int>(index) < highestRarity && internal::TicketsOf(data.cards[index].chance) == 0) {
            errors.push_back(record + ": value rarity " + std::to_string(index + 1) +
                             " can be rolled by a pack but has 0 tickets");
        }
        CheckMultiplier(record, data.cards[index].multiplier, errors);
    }
    CheckMultiplier(name + ".shiny", data.shiny.multiplier, errors);
    CheckMultiplier(name + ".firstEdition", data.firstEdition.multiplier, errors);
    for (std::size_t index = 0; index < data.packets.size(); ++index) {
        const std::string record = name + ".packets[" + std::to_string(index) + "]";
        if (!IsWhole(data.packets[index].baseValue)) {
            errors.push_back(record + ": the baseValue " + Number(data.packets[index].baseValue) + " is not whole");
        }
    }
    // The empty test must come first, since `front` on an empty vector is undefined. A cost of
    // exactly 10 passes.
    if (!data.packets.empty() && data.packets.front().cost > kFreshPlayerCoins) {
        errors.push_back(name + ".packets[0]: the tier-1 cost " + Number(data.packets.front().cost) + " is above 10");
    }
    if (data.cardsPerPack < kMinimumCardsPerPack) {
        errors.push_back(name + ": cardsPerPack " + std::to_string(data.cardsPerPack) + " must be above 3");
    }
}

// Whether a weighted list of these candidates and weights is empty, and whether it holds a card outside `set`.
struct WeightedList {
    bool empty = true;
    bool outsideSet = false;
};

// Gold cards, cards that `candidate` rejects and cards with a selection rarity below 1 for this
// mode and tier are left out. One remaining card is enough to clear `empty`, and one not named in
// `set` is enough to raise `outsideSet`; with an empty `set`, each remaining card counts as
// outside.
WeightedList Weighted(const std::vector<const CardMetaData*>& designs, auto candidate, bool levelCards, int tier,
                      const std::set<std::string>& set)
{
    WeightedList list;
    for (const CardMetaData* design : designs) {
        if (design->isGold || !candidate(*design) || design->SelectionRarityFor(levelCards, tier) < 1) continue;
        list.empty = false;
        if (!set.contains(design->name)) list.outsideSet = true;
    }
    return list;
}

void CheckWeightedLists(const CardContent& content, const std::vector<const CardMetaData*>& designs, Errors& errors)
{
    // A set, so a tier shared by several packs is checked once, in ascending order.
    std::set<int> tiers;
    for (const auto& pack : content.cardPackets) {
        if (pack) tiers.insert(pack->tier);
    }
    for (int tier : tiers) {
        // The pool grows with the tier: tier 3 takes cards of minimum tier 3 or lower. Only
        // `empty` is read from this result, so the required set can stay empty.
        const WeightedList list = Weighted(
            designs, [tier](const CardMetaData& design) { return design.minimumPacketTier <= tier; }, false, tier, {});
        if (list.empty) errors.push_back("pack tier " + std::to_string(tier) + ": the weighted list is empty");
    }
    for (std::size_t index = 0; index < content.cardSets.size(); ++index) {
        const CardSetRecord& set = content.cardSets[index];
        std::set<std::string> required;
        for (const CardSetRecord::Required& card : set.requiredCards)
            required.insert(card.card);
        const auto level = static_cast<int>(index);
        for (int tier : tiers) {
            // Here the level decides the candidates, while the tier still affects their selection
            // rarity, so each set is tried with each tier: 5 sets and 6 tiers make 30 lists. The
            // set at index 2 admits cards whose `minimumLevelToShow` is 2 or lower.
            const WeightedList list = Weighted(
                designs, [level](const CardMetaData& design) { return design.minimumLevelToShow <= level; }, true, tier,
                required);
            const std::string record = "card set " + Quoted(set.levelID) + " with pack tier " + std::to_string(tier);
            // An empty list has no outside card either, so this case is tested first and a
            // combination gives one line, not two.
            if (list.empty) {
                errors.push_back(record + ": the weighted list is empty");
            } else if (!list.outsideSet) {
                errors.push_back(record + ": the weighted list holds no card outside the set");
            }
        }
    }
}

void CheckCardSets(const CardContent& content, const std::vector<const CardMetaData*>& designs, Errors& errors)
{
    if (content.cardSets.size() < kMinimumCardSets) {
        errors.push_back("card sets: there are " + std::to_string(content.cardSets.size()) +
                         ", and at least 5 are needed");
    }
    std::set<std::string> ids;
    for (std::size_t index = 0; index < content.cardSets.size(); ++index) {
        const CardSetRecord& set = content.cardSets[index];
        const std::string record = "card set " + Quoted(set.levelID);
        if (!ids.insert(set.levelID).second) errors.push_back(record + ": the levelID is used by an earlier set");
        std::set<std::string> seen;
        std::size_t valid = 0;
        for (const CardSetRecord::Required& card : set.requiredCards) {
            const std::string slot = record + ": required card " + Quoted(card.card);
            const CardMetaData* design = Named(designs, card.card);
            // The order of this chain matters: the null test guards the dereferences after it, and
            // a required card gets at most one message, for the first rule it breaks.
            if (design == nullptr) {
                errors.push_back(slot + " is not a card of the catalogue");
            } else if (design->isGold) {
                errors.push_back(slot + " is a gold card");
            } else if (!seen.insert(card.card).second) {
                // The first use of a card can still count as valid and only the repeat is refused,
                // so A, A, B ends with 2 valid of 3.
                errors.push_back(slot + " is required twice");
            } else if (design->minimumLevelToShow > static_cast<int>(index)) {
                // The set's index serves as its level: at index 1, a card with
                // `minimumLevelToShow` 1 passes and one with 2 is reported.
                errors.push_back(slot + " is drawn only from level " + std::to_string(design->minimumLevelToShow));
            } else {
                ++valid;
            }
        }
        // Both numbers are tested because three valid cards plus an unknown fourth give `valid` 3
        // but a size of 4.
        if (valid != kRequiredPerSet || set.requiredCards.size() != kRequiredPerSet) {
            errors.push_back(record + ": it needs exactly 3 valid required cards, and has " + std::to_string(valid) +
                             " of " + std::to_string(set.requiredCards.size()));
        }
    }
}

void CheckAchievements(const CardContent& content, const std::vector<const CardMetaData*>& designs, Errors& errors)
{
    using Condition = AchievementRecord::AchievementCondition;
    std::set<std::string> ids;
    for (const AchievementRecord& achievement : content.achievements) {
        const std::string record = "achievement " + Quoted(achievement.ID);
        if (!ids.insert(achievement.ID).second) errors.push_back(record + ": the ID is used by an earlier achievement");
        if (achievement.targetNumber < 1) {
            errors.push_back(record + ": targetNumber " + std::to_string(achievement.targetNumber) +
                             " must be at least 1");
        }
        for (const std::string& condition : achievement.conditions) {
            if (!AchievementRecord::ConditionNamed(condition)) {
                errors.push_back(record + ": unknown condition " + Quoted(condition));
            }
        }
        // Looked up only when the conditions name FAMILY, so other achievements may leave
        // `familyCondition` blank. Gold families count as known, since `designs` holds gold cards
        // too.
        if (achievement.Has(Condition::FAMILY) &&
            std::none_of(designs.begin(), designs.end(),
                         [&](const CardMetaData* design) { return design->family == achievement.familyCondition; })) {
            errors.push_back(record + ": unknown family " + Quoted(achievement.familyCondition));
        }
        if (achievement.Has(Condition::NAME) && Named(designs, achievement.nameCondition) == nullptr) {
            errors.push_back(record + ": unknown name " + Quoted(achievement.nameCondition));
        }
    }
}

void CheckPalette(const CardContent& content, Errors& errors)
{
    content.palette.ForEach([&errors](std::string_view name, const std::string& text) {
        // Only whether the text parses matters here; the parsed colour is dropped.
        if (!Engine::Color::TryParseHtmlString(text)) {
            errors.push_back("palette " + Quoted(name) + ": " + Quoted(text) + " is not a colour");
        }
    });
}

void CheckRemoteParameters(const CardContent& content, Errors& errors)
{
    // Tested in one direction: each listed id needs a record, while a record with an unlisted id
    // passes without a line.
    for (const std::string& id : internal::kCardRemoteParameterIds) {
        const bool present = std::any_of(content.remoteParameters.begin(), content.remoteParameters.end(),
                                         [&id](const auto& record) { return record.id == id; });
        if (!present) errors.push_back("remote parameter " + Quoted(id) + ": there is no record");
    }
}

}  // namespace

std::vector<std::string> CardContentValidator::Validate(const CardContent& content)
{
    // Copied in first, so a cause precedes its consequences: with the packs resource missing,
    // `CheckPacks` goes on to report the absent first pack and all six regular tiers.
    Errors errors = content.loadErrors;
    const std::vector<const CardMetaData*> designs = Designs(content);
    CheckCatalogue(content, designs, errors);
    CheckPacks(content, designs, errors);
    CheckBalance(content, "data", content.data, errors);
    CheckBalance(content, "alternativeData", content.alternativeData, errors);
    CheckWeightedLists(content, designs, errors);
    CheckCardSets(content, designs, errors);
    CheckAchievements(content, designs, errors);
    CheckPalette(content, errors);
    CheckRemoteParameters(content, errors);
    return errors;
}

}  // namespace Game
