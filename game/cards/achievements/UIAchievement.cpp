/*
 * Copies an achievement's state into its widgets, on request only; nothing here follows later
 * changes. The banner uses just the headline, while a list row adds the description and bar. Each
 * missing widget is skipped on its own.
 */
#include "game/cards/achievements/UIAchievement.h"

#include "game/cards/achievements/Achievement.h"

namespace Game {

void UIAchievement::ShowHeadline(const Achievement& achievement) const
{
    if (Engine::Image* image = icon.Get()) {
        image->sprite = achievement.Icon;
        // Assigning the field alone does not notify the widget, so each change is followed by this
        // mark.
        image->SetDirty();
    }
    if (Engine::GameObject* overlay = CompleteOverlay.Get()) overlay->SetActive(achievement.isComplete);
    if (Engine::Text* title = Title.Get()) {
        title->text = achievement.DisplayName;
        title->SetDirty();
    }
}

void UIAchievement::ShowAll(const Achievement& achievement) const
{
    ShowHeadline(achievement);
    if (Engine::Text* description = Description.Get()) {
        description->text = achievement.Description;
        description->SetDirty();
    }
    // For example, 3 of 4 passes 0.75.
    if (Engine::Slider* bar = progress.Get()) bar->SetValue(achievement.progressDT());
}

}  // namespace Game
