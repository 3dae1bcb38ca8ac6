#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Game {

/// Switches the achievement objects of its scene with the remote parameter "useAchievements": when it starts,
/// each of `objectsRequiredActive` is active exactly when the parameter is on. Main thread.
class AchievementAB final : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Engine::GameObject>> objectsRequiredActive;  ///< Set by the scene builder.

protected:
    void Start() override;
};

}  // namespace Game
