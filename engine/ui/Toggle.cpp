/*
 * Keeps a toggle's state, its graphic and its group in step. Clicks and the public setters end in
 * Set, which stores the value, lets an active group settle it, then updates the graphic and raises
 * the event if asked. Enabling registers with the group, disabling unregisters.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace Engine {

void Toggle::Set(bool value, bool notify)
{
    if (on == value) return;
    // Stored before the group is asked: AnyTogglesOn then no longer counts this toggle when it
    // goes off, and the others, told to switch off, find this one on and stay off.
    on = value;
    if (ToggleGroup* owner = groupRef.Get(); owner != nullptr && owner->isActiveAndEnabled() && isActiveAndEnabled()) {
        // The last toggle on in a group that must keep one stays on; switching on turns the others off.
        if (on || (!owner->AnyTogglesOn() && !owner->allowSwitchOff)) {
            on = true;
            owner->NotifyToggleOn(*this, notify);
        }
    }
    ShowGraphic();
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* newGroup)
{
    if (ToggleGroup* old = groupRef.Get()) old->Unregister(*this);
    groupRef = newGroup;
    if (newGroup != nullptr && isActiveAndEnabled()) {
        newGroup->Register(*this);
        if (on && newGroup->isActiveAndEnabled()) newGroup->NotifyToggleOn(*this, true);
    }
}

bool Toggle::Click()
{
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    SetIsOn(!on);
    return true;
}

void Toggle::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left) return;
    Click();
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    if (ToggleGroup* owner = groupRef.Get()) owner->Register(*this);
    ShowGraphic();
}

void Toggle::OnDisable()
{
    if (ToggleGroup* owner = groupRef.Get()) owner->Unregister(*this);
    Selectable::OnDisable();
}

void Toggle::ShowGraphic()
{
    Graphic* shown = graphic.Get();
    if (shown == nullptr) return;
    shown->tint.a = on ? 1.0f : 0.0f;
    shown->SetDirty();
}

}  // namespace Engine
