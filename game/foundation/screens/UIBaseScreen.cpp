/*
 * Drives a screen's panel through its animator: Show and Hide only start a state, and the events
 * at the end of those states finish the work by running the stored callback and, for Hide,
 * switching the panel off. Without an animator those events don't come, so the callbacks wait.
 */
#include "game/foundation/screens/UIBaseScreen.h"

#include <utility>

#include "engine/anim/AnimationEventTable.h"

namespace Game {

void UIBaseScreen::Awake()
{
    OnCreated();
}

void UIBaseScreen::OnCreated()
{
    anim = GetComponent<Engine::Animator>();
    // Collected once on waking; buttons added later are not reached by EnableButtons.
    for (Engine::Button* button : gameObject().GetComponentsInChildren<Engine::Button>())
        _buttons.emplace_back(*button);
    if (Engine::GameObject* shown = panel.Get()) shown->SetActive(!startHidden);
}

void UIBaseScreen::Show()
{
    if (Engine::GameObject* shown = panel.Get()) shown->SetActive(true);
    Play("Show");
}

void UIBaseScreen::Show(std::function<void()> callback)
{
    // Stored before the animation starts, replacing a callback still waiting from an earlier Show.
    showCallback = std::move(callback);
    Show();
}

void UIBaseScreen::Hide()
{
    Play("Hide");
}

void UIBaseScreen::Hide(std::function<void()> callback)
{
    hideCallback = std::move(callback);
    Hide();
}

void UIBaseScreen::HideInstant()
{
    // Leaves Show or Hide before its end event, so this call runs no callback.
    Play("Idle");
    if (Engine::GameObject* shown = panel.Get()) shown->SetActive(false);
}

void UIBaseScreen::OnHideAnimationFinished()
{
    if (Engine::GameObject* shown = panel.Get()) shown->SetActive(false);
    // The member is emptied before the call, so the callback may itself call Hide with a new
    // callback without losing it.
    if (std::function<void()> callback = std::exchange(hideCallback, nullptr)) callback();
}

void UIBaseScreen::OnShowAnimationFinished()
{
    if (std::function<void()> callback = std::exchange(showCallback, nullptr)) callback();
}

void UIBaseScreen::EnableButtons(bool on)
{
    for (const Engine::Ref<Engine::Button>& button : _buttons) {
        if (Engine::Button* alive = button.Get()) alive->interactable = on;
    }
}

bool UIBaseScreen::isVisible() const
{
    const Engine::GameObject* shown = panel.Get();
    return shown != nullptr && shown->activeSelf();
}

bool UIBaseScreen::OnAnimationEvent(const Engine::AnimationEvent& animationEvent)
{
    static const Engine::AnimationEventTable<UIBaseScreen> table{
        {"OnShowAnimationFinished", &UIBaseScreen::OnShowAnimationFinished},
        {"OnHideAnimationFinished", &UIBaseScreen::OnHideAnimationFinished},
    };
    return table.Dispatch(*this, animationEvent);
}

void UIBaseScreen::Play(const char* state) const
{
    // From the beginning: a screen shown again while "Show" plays starts it over and ends once.
    if (Engine::Animator* animator = anim.Get()) animator->Play(state, -1, 0.0f);
}

}  // namespace Game
