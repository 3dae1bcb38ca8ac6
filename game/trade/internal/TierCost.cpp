/*
 * Turns the stored pack tier into a price from the active balance data.
 */
#include "game/trade/internal/TierCost.h"

#include <algorithm>

#include "engine/PlayerPrefs.h"
#include "game/cards/balance/GameBalance.h"
#include "game/cards/database/CardDatabase.h"

namespace Game::internal {

double HighestTierCost()
{
    const GameBalance* balance = GameBalance::instance.Get();
    if (balance == nullptr || balance->activeData == nullptr || balance->activeData->packets.empty()) return 0;
    const auto& packets = balance->activeData->packets;
    const int tier = Engine::PlayerPrefs::GetInt(CardDatabase::kHighestBoughtPacketTierKey, 1);
    const int last = static_cast<int>(packets.size()) - 1;
    // Tiers count from 1, the list from 0: with five packs, tier 3 reads index 2 and tier 9 is
    // held at index 4.
    return packets[static_cast<std::size_t>(std::clamp(tier - 1, 0, last))].cost;
}

}  // namespace Game::internal
