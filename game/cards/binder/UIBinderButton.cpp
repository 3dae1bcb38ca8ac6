/*
 * Keeps the shop overlay's binder button in step with the binder: Awake subscribes Refresh to the
 * binder's total signal, and Refresh rereads the binder and its static totals on each call,
 * holding no copy here.
 */
#include "game/cards/binder/UIBinderButton.h"

#include <string>

#include "engine/PlayerPrefs.h"
#include "game/cards/binder/Binder.h"

namespace Game {

int UIBinderButton::previousBinderUnlockCount()
{
    return Engine::PlayerPrefs::GetInt(kPreviousUnlockCountKey, 0);
}

void UIBinderButton::SetPreviousBinderUnlockCount(int value)
{
    Engine::PlayerPrefs::SetInt(kPreviousUnlockCountKey, value);
}

void UIBinderButton::Awake()
{
    Binder::onTotalChanged().Connect(*this, [this] { Refresh(); });
}

void UIBinderButton::Refresh()
{
    const Binder* binder = Binder::instance.Get();
    const std::size_t fresh = binder != nullptr ? binder->newBinderCards.size() : 0;
    if (Engine::GameObject* badge = binderNewIcon.Get()) badge->SetActive(fresh > 0);
    // The number is left stale at zero because the badge is hidden then.
    if (Engine::Text* number = binderNewNumberLabel.Get(); number != nullptr && fresh > 0)
        number->text = std::to_string(fresh);
    if (Engine::Text* count = buttonText.Get())
        count->text = std::to_string(Binder::totalUnlocked()) + " / " + std::to_string(Binder::totalCards());
}

}  // namespace Game
