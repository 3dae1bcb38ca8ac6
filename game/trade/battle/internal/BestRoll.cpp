/*
 * Repeats a supplied roll and scores each pack, stopping early on success, failure or the roll
 * limit.
 */
#include "game/trade/battle/internal/BestRoll.h"

#include <optional>

namespace Game::internal {

BestRoll RollAtLeast(const std::function<CardGameManager::RolledPack()>& roll,
                     const std::function<double(const CardGameManager::RolledPack&)>& score, double target,
                     int maxRolls)
{
    BestRoll best;
    std::optional<double> bestScore;
    while (best.rolls < maxRolls) {
        CardGameManager::RolledPack pack = roll();
        ++best.rolls;
        if (pack.cards.empty()) {
            // A failed first roll is still handed back; a later one leaves the best pack
            // untouched.
            if (!bestScore) best.pack = std::move(pack);
            break;
        }
        const double value = score(pack);
        // Ties keep the earlier roll: scores 4, 7, 7 keep the second.
        if (!bestScore || value > *bestScore) {
            bestScore = value;
            best.pack = std::move(pack);
        }
        if (value >= target) {
            best.met = true;
            break;
        }
    }
    return best;
}

}  // namespace Game::internal
