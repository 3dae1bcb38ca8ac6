#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IDeselectHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/ISelectHandler.h"

namespace Engine {

/// Base of the widgets a player works (buttons, toggles, sliders, input fields): whether it can be used, and the
/// colour its target graphic shows per state (normal, highlighted under the pointer, pressed, disabled).
///
/// A selectable is interactable when its own flag is set and no canvas group above it forbids interaction
/// (`IsInteractable`). With `Transition::ColorTint` the state's colour (times `colors.colorMultiplier`) goes into
/// the target graphic's `tint` at once, so the graphic's own colour is kept. A left press on an interactable
/// selectable makes it the current event system's selected object.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    /// How states show.
    enum class Transition { None, ColorTint };
    /// The state a selectable shows.
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable = true;                       ///< Own flag; see `IsInteractable`.
    Transition transition = Transition::ColorTint;  ///< How states show.
    ColorBlock colors;                              ///< Colours of `Transition::ColorTint`.
    Ref<Graphic> targetGraphic;                     ///< Tinted graphic; none: the graphic on this object, if any.

    /// Return whether the flag is set and the canvas groups above allow interaction.
    [[nodiscard]] bool IsInteractable() const;
    /// Return the state shown now.
    [[nodiscard]] SelectionState currentSelectionState() const;
    /// Return whether the pointer is down on it (and it is interactable).
    [[nodiscard]] bool IsPressed() const { return isActiveAndEnabled() && IsInteractable() && pointerDown; }
    /// Return whether the pointer is over it.
    [[nodiscard]] bool IsHighlighted() const { return isActiveAndEnabled() && IsInteractable() && pointerInside; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    /// Show the selected state.
    void OnSelect() override { SetSelected(true); }
    /// Leave the selected state.
    void OnDeselect() override { SetSelected(false); }

protected:
    Selectable() = default;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Follows changes of `interactable` and of the canvas groups; subclasses overriding it call it.
    void Update() override;

    /// Mark the selectable as selected (an input field while focused); shown when not pressed or highlighted.
    void SetSelected(bool value);
    /// Put the current state's colour on the target graphic.
    void ApplyState();

private:
    bool pointerDown = false;
    bool pointerInside = false;
    bool selected = false;
    bool stateApplied = false;
    SelectionState appliedState = SelectionState::Normal;
};

}  // namespace Engine
