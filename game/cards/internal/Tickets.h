#pragma once

#include <algorithm>

namespace Game::internal {

// The tickets a value rarity of this chance gets in a draw: chance x 100 in float, cut toward zero. NaN and
// chances below 0.01 get none; the cap lies far above any chance in [0, 1] and keeps the cast defined.
inline int TicketsOf(float chance)
{
    constexpr float kTicketsPerChance = 100.0f;
    constexpr float kMaxTickets = 1.0e6f;
    const float scaled = chance * kTicketsPerChance;
    if (!(scaled >= 1.0f)) return 0;
    return static_cast<int>(std::min(scaled, kMaxTickets));
}

}  // namespace Game::internal
