/*
 * Applies one remote switch to a list of scene objects, once, at start; a later change of the
 * parameter is not followed here.
 */
#include "game/cards/achievements/AchievementAB.h"

#include <string>

#include "game/foundation/parameters/RemoteParameterManager.h"

namespace Game {

namespace {
const std::string kUseAchievements = "useAchievements";
}  // namespace

void AchievementAB::Start()
{
    const bool on = RemoteParameterManager::GetConfig(kUseAchievements).boolValue;
    for (const Engine::Ref<Engine::GameObject>& governed : objectsRequiredActive) {
        // An entry without an object is skipped.
        if (Engine::GameObject* object = governed.Get()) object->SetActive(on);
    }
}

}  // namespace Game
