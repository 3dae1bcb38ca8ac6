/*
 * Works out what a card is worth and whether it counts as new, and ties a card to its pack. A
 * valuation takes the pack's tier to pick a base value, multiplies in the balance data and ends
 * with the bonus for new cards. The pack is looked up in the card database when the pointer is
 * missing and is then kept in the instance. The new-card test can hand this same instance to the
 * database, so valuing a card is not a pure read.
 */
#include "game/cards/model/CardInstanceData.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/Debug.h"
#include "game/cards/balance/GameBalance.h"
#include "game/cards/database/CardDatabase.h"
#include "game/cards/internal/RemoteSwitches.h"
#include "game/cards/model/CardMetaData.h"
#include "game/cards/model/CardPackMetaData.h"

namespace Game {

namespace {

constexpr double kNewCardBonus = 1.25;

void ValueError(const CardMetaData& metaData, const std::string& why)
{
    Engine::Debug::LogError("Card value of " + metaData.name + ": " + why + "; it is worth 0.");
}

}  // namespace

void CardInstanceData::SetPacket(const std::shared_ptr<CardPackMetaData>& pack)
{
    // A null pack clears both fields, and the next GetValue then searches by the design's minimum
    // tier.
    packet = pack;
    packetID = pack ? pack->id : std::string();
}

double CardInstanceData::GetValue(const CardMetaData& metaData, bool forceNewValue)
{
    if (metaData.isGold) return metaData.goldPrice;

    if (!packet) {
        const CardDatabase* database = CardDatabase::instance.Get();
        if (database != nullptr) {
            // The pack found is kept, so later calls skip the search. packetID is not filled in
            // here, so a card found by tier is stored with an empty id and searched by tier again
            // after a restart.
            packet = packetID.empty() ? database->FindPacketOfTier(metaData.minimumPacketTier)
                                      : database->FindPacket(packetID);
        }
        if (!packet) {
            ValueError(metaData, packetID.empty() ? "no pack has its tier " + std::to_string(metaData.minimumPacketTier)
                                                  : "no pack has the id \"" + packetID + "\"");
            return 0;
        }
    }
    const GameBalance* balance = GameBalance::instance.Get();
    if (balance == nullptr) {
        ValueError(metaData, "there is no GameBalance");
        return 0;
    }
    const GameBalance::PacketData* tier = balance->PacketOfTier(packet->tier);
    if (tier == nullptr) {
        ValueError(metaData, "the balance data has no tier " + std::to_string(packet->tier));
        return 0;
    }
    const std::vector<GameBalance::ChanceMultiplier>& rarities = balance->activeData->cards;
    // valueRarity counts from 1 and the list from 0: with four entries, 1 to 4 read indexes 0 to
    // 3, while 0 and 5 end here before the list is read.
    if (valueRarity < 1 || static_cast<std::size_t>(valueRarity) > rarities.size()) {
        ValueError(metaData, "the balance data has no value rarity " + std::to_string(valueRarity));
        return 0;
    }

    // Every input widened to double first, then multiplied in exactly this order.
    const double base = tier->baseValue;
    const auto factor = static_cast<double>(internal::CardValueFactor());
    const auto rarity = static_cast<double>(rarities[static_cast<std::size_t>(valueRarity - 1)].multiplier);
    const double shiny = isShiny ? static_cast<double>(balance->activeData->shiny.multiplier) : 1.0;
    const double first = isFirstEdition ? static_cast<double>(balance->activeData->firstEdition.multiplier) : 1.0;
    const bool newCard = IsNew(metaData);  // always run: it may record a battle card
    // A card that is both new and forced gets the bonus once.
    const double bonus = newCard || forceNewValue ? kNewCardBonus : 1.0;

    // Rounding up comes last, after the bonus: a base of 10 with the other multipliers at 1 gives
    // 12.5 for a new card and is stored as 13.
    const double value = std::ceil(first * (((base * factor) * rarity) * shiny) * bonus);
    savedValue = value;
    return value;
}

bool CardInstanceData::IsNew(const CardMetaData& metaData)
{
    CardDatabase* database = CardDatabase::instance.Get();
    if (database == nullptr) return false;
    // The battle-card record shares the instance; one that nothing shares yet is recorded as a copy.
    std::shared_ptr<CardInstanceData> self = weak_from_this().lock();
    // When GetValue is the caller, this copy carries the previous savedValue, because the new one
    // is written after the test.
    if (!self) self = std::make_shared<CardInstanceData>(*this);
    if (database->IsNewCard(metaData, self, false, false)) return true;
    return std::any_of(database->newCardsThisRound.list.begin(), database->newCardsThisRound.list.end(),
                       [&](const CardDatabase::SavedCard& entry) {
                           // The flags are compared first, so the catalogue lookup runs only for
                           // entries that can still match.
                           if (!entry.instance || entry.instance->isShiny != isShiny ||
                               entry.instance->isFirstEdition != isFirstEdition) {
                               return false;
                           }
                           // An entry names its design by card name; a name the catalogue does not
                           // find is no match.
                           const std::shared_ptr<CardMetaData> design = database->FindCard(entry.cardName);
                           return design && design->Equals(metaData);
                       });
}

std::shared_ptr<CardInstanceData> CardInstanceData::CopyForDuplicate() const
{
    // Filled field by field so that savedValue starts at 0 and neededForSet at false. A field
    // added to the class stays at its default in duplicates unless it is copied here.
    auto copy = std::make_shared<CardInstanceData>();
    copy->packet = packet;
    copy->packetID = packetID;
    copy->isFirstEdition = isFirstEdition;
    copy->isShiny = isShiny;
    copy->valueRarity = valueRarity;
    copy->power = power;
    return copy;
}

}  // namespace Game
