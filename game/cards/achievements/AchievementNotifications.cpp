/*
 * Runs the completion banner: creation publishes the instance, and the static call fills its row,
 * shows it and schedules the hiding.
 */
#include "game/cards/achievements/AchievementNotifications.h"

#include "game/cards/achievements/Achievement.h"
#include "game/foundation/scheduler/CInvoker.h"

namespace Game {

void AchievementNotifications::OnCreated()
{
    UIBaseScreen::OnCreated();
    instance = *this;
}

void AchievementNotifications::DisplayAchievement(const Achievement& a)
{
    AchievementNotifications* banner = instance.Get();
    if (banner == nullptr) return;
    if (const UIAchievement* row = banner->achievementDisplayObject.Get()) row->ShowHeadline(a);
    banner->Show();
    CInvoker::InvokeDelayed(
        [self = Engine::Ref<AchievementNotifications>(*banner)] {
            // The reference is resolved only when the delay ends, because the banner may be
            // destroyed with its scene before then.
            if (AchievementNotifications* shown = self.Get()) shown->Hide();
        },
        kShowRealtimeSeconds, "");
}

}  // namespace Game
