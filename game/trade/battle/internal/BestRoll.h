#pragma once

#include <functional>

#include "game/cards/rolling/CardGameManager.h"

namespace Game::internal {

// The opponent's hand of the first trade: rolled again until its cheapest plus dearest card reach the player's
// dearest card, at most `maxRolls` times.
struct BestRoll {
    CardGameManager::RolledPack pack;  // the first roll that met the target, else the one of highest score
    int rolls = 0;                     // rolls made
    bool met = false;                  // a roll met the target
};

// Roll with `roll` until `score` of a roll is at least `target` or `maxRolls` rolls were made; keep the first of the
// highest score. An empty roll (the roll itself failed) ends the rolls at once, since rolling again fails again.
BestRoll RollAtLeast(const std::function<CardGameManager::RolledPack()>& roll,
                     const std::function<double(const CardGameManager::RolledPack&)>& score, double target,
                     int maxRolls);

}  // namespace Game::internal
