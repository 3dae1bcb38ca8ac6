/*
 * Publishes the scene's achievement list and counts the finished ones afresh at each call, so no
 * running total has to be maintained.
 */
#include "game/cards/achievements/AchievementManager.h"

#include <algorithm>

#include "game/cards/achievements/Achievement.h"

namespace Game {

void AchievementManager::Awake()
{
    instance = *this;
}

int AchievementManager::CompleteCount() const
{
    return static_cast<int>(std::count_if(achievements.begin(), achievements.end(), [](const auto& achievement) {
        return achievement && achievement->isComplete;
    }));
}

}  // namespace Game
