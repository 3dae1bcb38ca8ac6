#pragma once

#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "game/cards/achievements/UIAchievement.h"
#include "game/foundation/screens/UIBaseScreen.h"

namespace Game {

class Achievement;

/// The banner that tells the player an achievement was completed: it shows for 3 s of real time, then hides.
/// Main thread.
class AchievementNotifications final : public UIBaseScreen {
public:
    /// Seconds of real time the banner stays before it hides.
    static constexpr double kShowRealtimeSeconds = 3;

    Engine::Ref<UIAchievement> achievementDisplayObject;  ///< The banner's row; set by the builder.

    /// The banner of the loaded shop scene, or none.
    static inline Engine::InstanceSlot<AchievementNotifications> instance;

    /// Put `a`'s icon, title and completion on the banner, show it, and hide it 3 s of real time later (only while
    /// it still exists). Nothing without a banner.
    static void DisplayAchievement(const Achievement& a);

protected:
    /// The base creation, then publish `instance`.
    void OnCreated() override;
};

}  // namespace Game
