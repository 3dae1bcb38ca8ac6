#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

namespace Game {

/// The shop overlay's achievements button: its text reads the complete achievements over all of them ("2 / 6"),
/// refreshed on the scheduler's next run after it starts and at every progress step while it exists. Main thread.
class UIAchievementButton final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Text> text;  ///< The count; set by the builder.

    /// Write the count of the loaded scene's `AchievementManager` ("0 / 0" without one).
    void Refresh();

protected:
    /// Schedule the first refresh and follow `Achievement::onAchievementProgressed`.
    void Start() override;
};

}  // namespace Game
