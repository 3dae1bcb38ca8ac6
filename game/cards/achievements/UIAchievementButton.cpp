/*
 * Keeps the button's count current by recounting from the manager at every refresh, so missed
 * events cannot make it drift. One refresh is scheduled at start, and the shared progress event
 * triggers the others.
 */
#include "game/cards/achievements/UIAchievementButton.h"

#include <string>

#include "game/cards/achievements/Achievement.h"
#include "game/cards/achievements/AchievementManager.h"
#include "game/foundation/scheduler/CInvoker.h"

namespace Game {

void UIAchievementButton::Start()
{
    // Deferred with a delay of 0, so a manager that is published later in the same start-up can
    // still be counted.
    CInvoker::InvokeDelayed(
        [self = Engine::Ref<UIAchievementButton>(*this)] {
            if (UIAchievementButton* button = self.Get()) button->Refresh();
        },
        0, "");
    Achievement::onAchievementProgressed().Connect(*this, [this] { Refresh(); });
}

void UIAchievementButton::Refresh()
{
    const AchievementManager* manager = AchievementManager::instance.Get();
    const int complete = manager != nullptr ? manager->CompleteCount() : 0;
    // This is the list's length, so it includes entries that are not complete or no longer exist.
    const int total = manager != nullptr ? static_cast<int>(manager->achievements.size()) : 0;
    if (Engine::Text* label = text.Get()) {
        label->text = std::to_string(complete) + " / " + std::to_string(total);
        label->SetDirty();
    }
}

}  // namespace Game
