/*
 * Ranks the entries of the database's battle-card record by power on demand. The membership test
 * builds on that ranking, so nothing is cached and an answer follows the record as it stands.
 */
#include "game/cards/database/BattleCards.h"

#include <algorithm>
#include <cstddef>

#include "game/cards/model/CardInstanceData.h"
#include "game/cards/model/CardMetaData.h"

namespace Game {

std::vector<CardDatabase::SavedCard> BattleCards::Strongest(int count)
{
    const CardDatabase* database = CardDatabase::instance.Get();
    if (database == nullptr || count <= 0) return {};
    // Sorting a copy leaves the record in its stored order, while the copied entries still share
    // their instances with it.
    std::vector<CardDatabase::SavedCard> entries = database->savedBattleCards.list;
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.instance->power > b.instance->power; });
    if (entries.size() > static_cast<std::size_t>(count)) entries.resize(static_cast<std::size_t>(count));
    return entries;
}

bool BattleCards::IsBattleCard(const CardMetaData& card, const CardInstanceData& instance)
{
    const std::vector<CardDatabase::SavedCard> strongest = Strongest();
    return std::any_of(strongest.begin(), strongest.end(), [&](const CardDatabase::SavedCard& entry) {
        // Compares by value, not by identity, so another copy with the same name, flags and power
        // counts too.
        return entry.cardName == card.name && entry.instance->isFirstEdition == instance.isFirstEdition &&
               entry.instance->isShiny == instance.isShiny && entry.instance->power == instance.power;
    });
}

}  // namespace Game
