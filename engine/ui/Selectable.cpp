/*
 * Turns pointer, selection and interactability flags into one visible state and tints the target
 * graphic for it. The event handlers only set a flag and call ApplyState, which works out the
 * state and writes the colour when it differs from the last one applied. Update calls it too,
 * since interactability can change without an event.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace Engine {

bool Selectable::IsInteractable() const
{
    return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

// The order is the priority: disabled hides everything else, and a held press outranks hovering. A
// press therefore still shows as pressed after the pointer has slid off.
Selectable::SelectionState Selectable::currentSelectionState() const
{
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown) return SelectionState::Pressed;
    if (pointerInside) return SelectionState::Highlighted;
    if (selected) return SelectionState::Selected;
    return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left) return;
    EventSystem* events = EventSystem::current();
    // Only an interactable object takes the selection, and one already selected is not selected
    // again.
    if (events != nullptr && IsInteractable() && events->currentSelectedGameObject() != &gameObject()) {
        events->SetSelectedGameObject(&gameObject());
    }
    // Set even when not interactable. The disabled state hides it, and the press shows if
    // interaction is allowed while the button is still held.
    pointerDown = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left) return;
    pointerDown = false;
    ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData& eventData)
{
    (void)eventData;
    pointerInside = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData& eventData)
{
    (void)eventData;
    pointerInside = false;
    ApplyState();
}

void Selectable::Awake()
{
    // A graphic assigned beforehand is kept.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable()
{
    // Forgetting the applied state forces the tint to be written again, since OnDisable reset it.
    stateApplied = false;
    ApplyState();
}

void Selectable::OnDisable()
{
    // Pointer flags are dropped so that an old press or hover does not show on the next enable.
    // The selected flag is kept.
    pointerDown = false;
    pointerInside = false;
    // A disabled selectable leaves its graphic untinted, as the original clears its transition.
    if (Graphic* graphic = targetGraphic.Get(); graphic != nullptr && transition == Transition::ColorTint) {
        graphic->tint = Color(1.0f, 1.0f, 1.0f, 1.0f);
        graphic->SetDirty();
    }
    stateApplied = false;
}

void Selectable::Update()
{
    ApplyState();
}

void Selectable::SetSelected(bool value)
{
    selected = value;
    ApplyState();
}

void Selectable::ApplyState()
{
    const SelectionState state = currentSelectionState();
    // Makes the call from Update cheap. Colours edited while the state stays the same show at the
    // next state change or enable.
    if (stateApplied && state == appliedState) return;
    stateApplied = true;
    appliedState = state;
    if (transition != Transition::ColorTint) return;
    Graphic* graphic = targetGraphic.Get();
    if (graphic == nullptr) return;
    Color tint = colors.normalColor;
    switch (state) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            tint = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            tint = colors.pressedColor;
            break;
        case SelectionState::Selected:
            tint = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            tint = colors.disabledColor;
            break;
    }
    graphic->tint = tint * colors.colorMultiplier;
    graphic->SetDirty();
}

}  // namespace Engine
