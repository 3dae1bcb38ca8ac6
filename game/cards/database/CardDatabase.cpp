/*
 * Looks up card and pack designs and keeps the player's four card lists in step with the
 * preference store. A pulled or traded card passes through `IsNewCard`, which first updates the
 * battle-card record and then weighs the card against the owned copies of its name; the callers
 * decide which list a new card joins. Lists hold shared instances, so a change made through one of
 * them shows in the others, but reaches a stored text only when that list is written again.
 * `CheckForDuplicates` later reads this round's new cards to split a hand, and the card-set check
 * works on the current level instead of these lists. `Awake` has to load the lists before any of
 * this gives meaningful answers.
 */
#include "game/cards/database/CardDatabase.h"

#include <algorithm>
#include <cstddef>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "game/cards/internal/RemoteSwitches.h"
#include "game/cards/levels/LevelProgressionManager.h"

namespace Game {

namespace {

using SavedCard = CardDatabase::SavedCard;

// The first owned copy of each variant of one name, as the new-card rules look at them.
struct OwnedCopies {
    // Set by a copy of whatever variant, so a name not owned at all can be told from one owned
    // only in other variants.
    bool any = false;
    const CardInstanceData* plain = nullptr;
    const CardInstanceData* shiny = nullptr;         // shiny, not first edition
    const CardInstanceData* firstEdition = nullptr;  // first edition of either kind
    const CardInstanceData* plainFirstEdition = nullptr;
    const CardInstanceData* shinyFirstEdition = nullptr;

    // Has to be called in collection order: a slot is filled only while it is null, so the
    // earliest copy stays. With plain copies of value rarity 1 and then 3, `plain` keeps pointing
    // at the one of rarity 1.
    void Note(const CardInstanceData& copy)
    {
        any = true;
        auto first = [&copy](const CardInstanceData*& slot) {
            if (slot == nullptr) slot = &copy;
        };
        // A first edition fills two slots, the shared one and the one of its own kind, because the
        // two modes of `IsNewAgainst` read different ones.
        if (copy.isFirstEdition) {
            first(firstEdition);
            first(copy.isShiny ? shinyFirstEdition : plainFirstEdition);
        } else {
            first(copy.isShiny ? shiny : plain);
        }
    }
};

// Whether `candidate` is new against the owned copies of its name.
bool IsNewAgainst(const OwnedCopies& owned, const CardInstanceData& candidate)
{
    if (!owned.any) return true;
    const int rarity = candidate.valueRarity;
    auto atMost = [rarity](const CardInstanceData* copy) { return copy != nullptr && rarity <= copy->valueRarity; };
    // Plain and shiny are judged apart. If the first plain copy has value rarity 2, a plain
    // candidate of 2 is not new and one of 3 is, while a shiny candidate is new as long as no
    // shiny copy is owned.
    if (!candidate.isFirstEdition) return !atMost(candidate.isShiny ? owned.shiny : owned.plain);
    if (internal::UseLevelProgressionMode()) {
        return !atMost(candidate.isShiny ? owned.shinyFirstEdition : owned.plainFirstEdition);
    }
    // Without the card-set mode a shiny first edition outranks a plain one; a plain first edition decides nothing.
    const CardInstanceData* first = owned.firstEdition;
    // If the first owned first edition is shiny with value rarity 1, a shiny candidate of 1 is not
    // new and one of 2 is; a plain first edition is not new at whatever rarity.
    if (first == nullptr || !first->isShiny) return true;
    return candidate.isShiny && rarity > first->valueRarity;
}

// Take the pack's id into the instance before it is stored; without a pack it keeps the id it has.
void TakePacketID(CardInstanceData& instance, const std::string& cardName, const char* list)
{
    // `SavedCard::GetPacket` finds the pack by this id, so the id must be in the instance before
    // the list is turned into text.
    if (instance.packet) {
        instance.packetID = instance.packet->id;
        return;
    }
    Engine::Debug::LogWarning("CardDatabase: " + cardName + " joins " + list + " without a pack; it keeps packetID \"" +
                              instance.packetID + "\".");
}

bool SameVariant(const CardInstanceData& a, const CardInstanceData& b)
{
    // Value rarity is part of the variant here but power is not, so two copies that differ only in
    // power count as the same.
    return a.isFirstEdition == b.isFirstEdition && a.isShiny == b.isShiny && a.valueRarity == b.valueRarity;
}

}  // namespace

std::pair<std::shared_ptr<CardMetaData>, std::shared_ptr<CardInstanceData>> CardDatabase::SavedCard::GetCard() const
{
    // The design is looked up afresh at each call, so the first element can be null while the
    // instance is still returned; callers must test it.
    const CardDatabase* database = CardDatabase::instance.Get();
    return {database != nullptr ? database->FindCard(cardName) : nullptr, instance};
}

std::shared_ptr<CardPackMetaData> CardDatabase::SavedCard::GetPacket() const
{
    const CardDatabase* database = CardDatabase::instance.Get();
    if (database == nullptr || !instance) return nullptr;
    // Goes by the id text, not by the instance's `packet` pointer, so the answer does not depend
    // on that pointer being set.
    return database->FindPacket(instance->packetID);
}

std::shared_ptr<CardMetaData> CardDatabase::FindCard(std::string_view name) const
{
    for (const auto& card : cards) {
        if (card && card->name == name) return card;
    }
    return nullptr;
}

// `FaceColoursOf` and the scene builder both index this table by position. Each scheme takes four
// consecutive entries, so a field that is moved or inserted shifts the colours of those after it.
const std::array<Engine::Color CardDatabase::*, 12> CardDatabase::kPaletteFields{
    &CardDatabase::blueBgColour,         &CardDatabase::blueGenInnerColour,   &CardDatabase::blueGenOuterColour,
    &CardDatabase::blueNameColour,       &CardDatabase::redBgColour,          &CardDatabase::redGenInnerColour,
    &CardDatabase::redGenOuterColour,    &CardDatabase::redNameColor,         &CardDatabase::orangeBgColour,
    &CardDatabase::orangeGenInnerColour, &CardDatabase::orangeGenOuterColour, &CardDatabase::orangenameColour};

CardDatabase::FaceColours CardDatabase::FaceColoursOf(cardAltColor color) const
{
    const auto scheme = static_cast<std::size_t>(color);
    // Scheme 2 starts at entry 8 and reads entries 8 to 11, the last in the table. A value above
    // `ORANGE` falls back to entry 0, which keeps the index inside the array.
    const std::size_t first = scheme <= static_cast<std::size_t>(cardAltColor::ORANGE) ? 4 * scheme : 0;
    return {this->*kPaletteFields[first], this->*kPaletteFields[first + 1], this->*kPaletteFields[first + 2],
            this->*kPaletteFields[first + 3]};
}

std::shared_ptr<CardPackMetaData> CardDatabase::FindPacket(std::string_view id) const
{
    for (const auto& pack : cardPackets) {
        if (pack && pack->id == id) return pack;
    }
    return nullptr;
}

std::shared_ptr<CardPackMetaData> CardDatabase::FindPacketOfTier(int tier) const
{
    for (const auto& pack : cardPackets) {
        if (pack && pack->tier == tier) return pack;
    }
    return nullptr;
}

bool CardDatabase::IsNewCard(const CardMetaData& card, const std::shared_ptr<CardInstanceData>& instance, bool save,
                             bool /*fromPlayer*/)
{
    if (!instance) {
        Engine::Debug::LogError("CardDatabase: the new-card test of " + card.name + " got no instance.");
        return false;
    }
    // The battle-card record keeps, per name, copies of rising power; it grows on every test, new or not.
    const bool outpowers =
        std::none_of(savedBattleCards.list.begin(), savedBattleCards.list.end(), [&](const SavedCard& entry) {
            // Equal power already blocks the entry. With 10 and 15 recorded for a name, an
            // instance of 12 or 15 stays out and one of 16 joins.
            return entry.cardName == card.name && entry.instance && entry.instance->power >= instance->power;
        });
    // This runs whatever `save` says, so even a mere test of a card can change and store the
    // battle-card record.
    if (outpowers) {
        TakePacketID(*instance, card.name, "the battle-card record");
        savedBattleCards.list.push_back({card.name, instance});
        Store(kSavedBattleCardsKey, savedBattleCards);
    }

    OwnedCopies owned;
    for (const SavedCard& entry : savedCards.list) {
        if (entry.cardName == card.name && entry.instance) owned.Note(*entry.instance);
    }
    // The verdict must come before the append below; otherwise the candidate would be compared
    // with itself.
    const bool isNew = IsNewAgainst(owned, *instance);
    if (isNew && save) {
        TakePacketID(*instance, card.name, "the collection");
        savedCards.list.push_back({card.name, instance});
        Store(kSavedCardsKey, savedCards);
    }
    return isNew;
}

bool CardDatabase::SavePulledCard(const CardMetaData& card, const std::shared_ptr<CardInstanceData>& instance)
{
    return IsNewCard(card, instance, true, false);
}

void CardDatabase::AddPulledCard(const CardMetaData& card, const std::shared_ptr<CardInstanceData>& instance)
{
    // This round's list is not consulted by the test, so two equal new cards can both join it;
    // `CheckForDuplicates` relies on that to find the spare copies. A null instance is reported
    // there and answers false, so it does not get in.
    if (IsNewCard(card, instance, false, false)) newCardsThisRound.list.push_back({card.name, instance});
    Store(kNewCardsKey, newCardsThisRound);
}

void CardDatabase::SaveTradedCards(const std::vector<Cards>& traded)
{
    for (const Cards& card : traded) {
        if (!card.cardMetaData) continue;  // nothing to name the entry by
        if (IsNewCard(*card.cardMetaData, card.cardInstanceData, false, false)) {
            newCardsThisRound.list.push_back({card.cardMetaData->name, card.cardInstanceData});
        }
    }
    // One write after the loop covers the whole trade, also when no card was new.
    Store(kNewCardsKey, newCardsThisRound);
}

void CardDatabase::ResetNewCards()
{
    newCardsThisRound.list.clear();
    Store(kNewCardsKey, newCardsThisRound);
}

void CardDatabase::SaveOpenedPack(const std::vector<Cards>& opened)
{
    recentPack.list.clear();
    for (const Cards& card : opened) {
        if (!card.cardMetaData || !card.cardInstanceData) continue;
        TakePacketID(*card.cardInstanceData, card.cardMetaData->name, "the recent pack");
        // The entry shares its instance with the opened card, which is why later changes in place
        // need only `UpdateRecentPackSave` to be stored.
        recentPack.list.push_back({card.cardMetaData->name, card.cardInstanceData});
    }
    Store(kRecentPackKey, recentPack);
}

void CardDatabase::UpdateRecentPackSave()
{
    Store(kRecentPackKey, recentPack);
}

CardDatabase::DuplicateCheck CardDatabase::CheckForDuplicates(const std::vector<Cards>& cardsToCheck)
{
    DuplicateCheck result;
    std::vector<const Cards*> seen;  // the first card of each variant looked at
    auto variantSeen = [&seen](const Cards& card) {
        return std::any_of(seen.begin(), seen.end(), [&card](const Cards* other) {
            return other->cardMetaData->name == card.cardMetaData->name &&
                   SameVariant(*other->cardInstanceData, *card.cardInstanceData);
        });
    };
    for (const Cards& card : cardsToCheck) {
        if (!card.cardMetaData || !card.cardInstanceData || variantSeen(card)) continue;
        std::vector<Cards> matches;
        for (const SavedCard& entry : newCardsThisRound.list) {
            if (entry.cardName != card.cardMetaData->name || !entry.instance ||
                !SameVariant(*entry.instance, *card.cardInstanceData)) {
                continue;
            }
            std::shared_ptr<CardMetaData> design = FindCard(entry.cardName);
            // The name comparison above ignores gold, so the design found in the catalogue must
            // also agree with the hand's card on it. An entry whose name has left the catalogue
            // has no design and is passed over.
            if (design && design->isGold == card.cardMetaData->isGold) matches.push_back({design, entry.instance});
        }
        if (matches.empty()) {
            // Without a new copy the hand's own card is offered for trade; the branch below hands
            // out entries of the new-card list instead.
            result.dupes.push_back(card);
            continue;
        }
        result.value += matches.front().cardInstanceData->GetValue(*matches.front().cardMetaData, false);
        seen.push_back(&card);
        result.nonDupes.push_back(matches.front());
        // With three matching entries the first is kept and adds its value, and the other two
        // become duplicates. The check for an empty list above makes `front()` and `begin() + 1`
        // valid.
        result.dupes.insert(result.dupes.end(), matches.begin() + 1, matches.end());
    }
    return result;
}

bool CardDatabase::ListContainsCard(const std::vector<std::shared_ptr<CardMetaData>>& list, const CardMetaData& card)
{
    return std::any_of(list.begin(), list.end(), [&card](const auto& other) { return other && other->Equals(card); });
}

bool CardDatabase::PlayerOwnsVariant(const CardMetaData& card) const
{
    return std::any_of(savedCards.list.begin(), savedCards.list.end(),
                       [&card](const SavedCard& entry) { return entry.cardName == card.name; });
}

bool CardDatabase::isCardForCurrentSet(const CardMetaData& card, const CardInstanceData& instance, bool save,
                                       bool fromPlayer)
{
    LevelProgressionManager::Level* level = LevelProgressionManager::currentLevel();
    // Without a level there is no slot to fill, so the answer is false and nothing is stored or
    // raised.
    if (level == nullptr) return false;
    bool answer = false;
    bool changed = false;
    int collected = 0;  // raised once per slot filled, after the level is stored
    for (LevelProgressionManager::RequiredCard& slot : level->requiredCards) {
        if (!slot.requiredCard || slot.requiredCard->name != card.name) continue;
        if (slot.hasCard) answer = false;
        // Unlike the new-card test, a slot ignores value rarity and power: variant and generation
        // alone decide.
        if (slot.hasCard || slot.shiny != instance.isShiny || slot.firstEdition != instance.isFirstEdition ||
            slot.requiredCard->generation != card.generation) {
            continue;
        }
        answer = true;
        // `save` plays no part on the opponent's side: an offer is marked and stored even when it
        // is false. For a player card without `save` the check changes nothing.
        if (!fromPlayer) {
            // The opponent offers each missing card once.
            if (slot.enemyOfferedCard) {
                answer = false;
            } else {
                slot.enemyOfferedCard = true;
                changed = true;
            }
        } else if (save) {
            slot.hasCard = true;
            changed = true;
            ++collected;
        }
    }
    // Storing comes before the event, so listeners run with the filled slot already saved. The
    // loop below uses only a local counter and no longer touches `level`, whatever a listener does
    // to it.
    if (changed) level->Save();
    for (; collected > 0; --collected)
        LevelProgressionManager::onRequiredCardCollected().Raise();
    return answer;
}

void CardDatabase::Awake()
{
    instance = *this;
    Load(kSavedCardsKey, savedCards);
    Load(kSavedBattleCardsKey, savedBattleCards);
    Load(kRecentPackKey, recentPack);
    Load(kNewCardsKey, newCardsThisRound);
}

void CardDatabase::Store(const char* key, const SavedCardList& list) const
{
    // Writes the complete list each time, so the cost of a change grows with the length of the
    // list.
    Engine::PlayerPrefs::SetString(key, Engine::JsonUtility::ToJson(list));
}

void CardDatabase::Load(const char* key, SavedCardList& list)
{
    const std::string text = Engine::PlayerPrefs::GetString(key);
    // A key without text is the normal state before the first write; the list is left as it is and
    // no error is logged.
    if (text.empty()) return;
    try {
        list = Engine::JsonUtility::FromJson<SavedCardList>(text);
    } catch (const Engine::JsonMappingError& error) {
        // The key keeps its text until the list is next written; no other list or key is touched.
        Engine::Debug::LogError(std::string("CardDatabase: the saved list \"") + key +
                                "\" cannot be read and starts empty: " + error.what());
        // Guarantees an empty list after a failed read, so readers do not work on partial data.
        // The next write of this list replaces the unreadable text.
        list.list.clear();
    }
}

}  // namespace Game
