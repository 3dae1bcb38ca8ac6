#pragma once

#include <vector>

#include "game/cards/content/AchievementRecord.h"

namespace Engine {
class GameObject;
}

namespace Game {

class AchievementManager;

/// Builds the shop scene's achievements from their authored records (content/Game/Cards/achievements.json).
class AchievementBuilder {
public:
    AchievementBuilder() = delete;

    /// Add a root object "AchievementManager" with one child per record, in order, named by its `ID`, each with its
    /// `Achievement` (texts, icon sprite from the record's resource path, target) and its `CardAchievementHelper`
    /// (the record's conditions as flags; "NONE" and unknown names add none). Return the manager, which lists them.
    static AchievementManager& AddAchievements(const std::vector<AchievementRecord>& records);
};

}  // namespace Game
