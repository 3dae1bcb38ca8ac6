/*
 * Turns authored records into scene objects: one root with the manager, and under it a child per
 * record that carries the goal and the helper feeding it. The root is activated only after the
 * last record, so start-up code finds complete data.
 */
#include "game/cards/achievements/AchievementBuilder.h"

#include <optional>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/world/Sprite.h"
#include "game/cards/achievements/Achievement.h"
#include "game/cards/achievements/AchievementManager.h"
#include "game/cards/achievements/CardAchievementHelper.h"

namespace Game {

AchievementManager& AchievementBuilder::AddAchievements(const std::vector<AchievementRecord>& records)
{
    // Inactive while being filled: each object wakes with its data set, also inside a frame.
    Engine::GameObject& root = Engine::CreateObject("AchievementManager", false);
    AchievementManager& manager = root.AddComponent<AchievementManager>();
    for (const AchievementRecord& record : records) {
        Engine::GameObject& object = Engine::CreateObject(record.ID);
        // Parented to the inactive root before the components are added, so they do not wake half
        // filled.
        object.transform().SetParent(&root.transform(), false);
        Achievement& achievement = object.AddComponent<Achievement>();
        achievement.ID = record.ID;
        achievement.DisplayName = record.DisplayName;
        achievement.Description = record.Description;
        achievement.Icon = Engine::Resources::Load<Engine::Sprite>(record.Icon);
        achievement.targetNumber = record.targetNumber;
        CardAchievementHelper& helper = object.AddComponent<CardAchievementHelper>();
        // Conditions are or-ed together, so their order in the record and repeated names make no
        // difference.
        for (const std::string& name : record.conditions) {
            if (const std::optional<AchievementRecord::AchievementCondition> condition =
                    AchievementRecord::ConditionNamed(name))
                helper.AddCondition(*condition);
        }
        // These values are copied whatever the conditions are; the helper compares each one only
        // when its flag is set.
        helper.familyCondition = record.familyCondition;
        helper.nameCondition = record.nameCondition;
        helper.rarityCondition = record.rarityCondition;
        helper.generationCondition = record.generationCondition;
        manager.achievements.emplace_back(achievement);
    }
    // Must stay last: the helper's start looks up stored progress by the achievement's `ID`, which
    // has to be set by then.
    root.SetActive(true);
    return manager;
}

}  // namespace Game
