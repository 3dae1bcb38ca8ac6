#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "game/cards/achievements/UIAchievement.h"
#include "game/foundation/screens/UIBaseScreen.h"

namespace Game {

/// The achievements list, opened from the shop overlay: one row per achievement of the scene's
/// `AchievementManager`, with its progress bar. While it shows, the shop's buttons and overlay camera are hidden
/// (through `ShopScreenHook`); scrolling waits until the show animation has ended. Main thread.
class AchievementScreen final : public UIBaseScreen {
public:
    using UIBaseScreen::Hide;
    using UIBaseScreen::Show;

    Engine::Ref<UIAchievement> achievementTemplate;  ///< The row template (an inactive object built from a template).
    Engine::Ref<Engine::Transform> layoutGroup;      ///< The rows' parent.
    std::vector<Engine::Ref<Engine::GameObject>> Items;  ///< The rows shown.
    Engine::Ref<Engine::ScrollRect> scrollRect;          ///< The list's scroll view.

    /// The list of the loaded shop scene, or none.
    static inline Engine::InstanceSlot<AchievementScreen> instance;

    /// Show the screen with fresh rows; hide the shop's buttons and overlay camera.
    void Show() override;
    /// Hide the screen; once the hide animation has ended, show the shop's buttons and overlay camera again.
    void Hide() override;
    /// Replace the rows by one per achievement, in order.
    void RefreshAchievementsList();

protected:
    /// The base creation, then publish `instance`.
    void OnCreated() override;
};

}  // namespace Game
