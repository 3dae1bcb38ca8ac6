/*
 * Shows one text popup over the shop: the static calls reach it through the slot filled at
 * creation and hide the shop's controls first, and HidePopUp restores them.
 */
#include "game/foundation/screens/UIPopupScreen.h"

#include "engine/Debug.h"
#include "game/foundation/screens/ShopScreenHook.h"

namespace Game {

void UIPopupScreen::OnCreated()
{
    UIBaseScreen::OnCreated();
    instance = *this;
}

void UIPopupScreen::ShowPopup(const std::string& text)
{
    UIPopupScreen* popup = instance.Get();
    if (popup == nullptr) {
        Engine::Debug::LogWarning(kNoPopupWarning + text);
        return;
    }
    // Without a label the popup still opens, just without the new text.
    if (Engine::Text* label = popup->textLabel.Get()) label->text = text;
    ShopScreenHook::ShowControls(false);
    popup->Show();
}

void UIPopupScreen::ShowPopup(const std::string& prefix, const std::string& text, const std::string& suffix)
{
    ShowPopup(prefix + text + suffix);
}

void UIPopupScreen::HidePopUp()
{
    ShopScreenHook::ShowControls(true);
    HideInstant();
}

}  // namespace Game
