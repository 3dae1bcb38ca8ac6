/*
 * Turns a left-button pointer click into `onClick`, with one usability check shared by clicks made
 * from code.
 */
#include "engine/ui/Button.h"

namespace Engine {

bool Button::Click()
{
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left) return;
    Click();
}

}  // namespace Engine
