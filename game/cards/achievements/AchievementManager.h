#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/InstanceSlot.h"
#include "engine/Ref.h"

namespace Game {

class Achievement;

/// Lists the shop scene's achievements in display order, for the list screen and the button's count. Main thread.
class AchievementManager final : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Achievement>> achievements;  ///< In display order; set by the scene builder.

    /// The manager of the loaded shop scene, or none.
    static inline Engine::InstanceSlot<AchievementManager> instance;

    /// Return how many of the achievements are complete.
    [[nodiscard]] int CompleteCount() const;

protected:
    /// Publish the instance.
    void Awake() override;
};

}  // namespace Game
