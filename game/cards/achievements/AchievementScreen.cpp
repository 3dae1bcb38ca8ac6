/*
 * Shows the achievements as a list whose rows are rebuilt from the manager at each opening. The
 * base screen runs the two callbacks set here: the one for showing turns scrolling on, the one for
 * hiding brings the shop's controls back.
 */
#include "game/cards/achievements/AchievementScreen.h"

#include "engine/Engine.h"
#include "game/cards/achievements/Achievement.h"
#include "game/cards/achievements/AchievementManager.h"
#include "game/foundation/screens/ShopScreenHook.h"

namespace Game {

void AchievementScreen::OnCreated()
{
    UIBaseScreen::OnCreated();
    instance = *this;
}

void AchievementScreen::Show()
{
    // The slot is set here rather than through `Show(callback)`, which would call this override again.
    showCallback = [self = Engine::Ref<AchievementScreen>(*this)] {
        if (AchievementScreen* screen = self.Get()) {
            if (Engine::ScrollRect* scroll = screen->scrollRect.Get()) scroll->enabled = true;
        }
    };
    UIBaseScreen::Show();
    RefreshAchievementsList();
    // Scrolling stays off until the show callback enables it again.
    if (Engine::ScrollRect* scroll = scrollRect.Get()) scroll->enabled = false;
    ShopScreenHook::ShowControls(false);
}

void AchievementScreen::Hide()
{
    // Restoring the controls is left to the callback, so they do not appear over a list that is
    // still closing.
    hideCallback = [] { ShopScreenHook::ShowControls(true); };
    UIBaseScreen::Hide();
}

void AchievementScreen::RefreshAchievementsList()
{
    for (const Engine::Ref<Engine::GameObject>& item : Items) {
        if (Engine::GameObject* row = item.Get()) Engine::Destroy(*row);
    }
    // Cleared before the early return below, so without a manager or template the list is left
    // empty rather than holding destroyed rows.
    Items.clear();
    const AchievementManager* manager = AchievementManager::instance.Get();
    const UIAchievement* source = achievementTemplate.Get();
    if (manager == nullptr || source == nullptr) return;
    for (const Engine::Ref<Achievement>& entry : manager->achievements) {
        const Achievement* achievement = entry.Get();
        if (achievement == nullptr) continue;
        UIAchievement* row = Engine::Instantiate(*source, layoutGroup.Get());
        if (row == nullptr) return;  // the template was not built from one: the engine has said so
        row->ShowAll(*achievement);
        // The copy comes from an inactive template, so it is switched on here, after its texts and
        // bar are filled.
        row->gameObject().SetActive(true);
        Items.emplace_back(row->gameObject());
    }
}

}  // namespace Game
