#pragma once

#include "engine/Ref.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class ToggleGroup;

/// A selectable that a click switches on and off; in a group, at most one is on (and exactly one, unless the group
/// allows switching off). Its `graphic` (a check mark) shows only while it is on, through the graphic's tint alpha.
class Toggle final : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;          ///< Shown while on.
    UiEvent<bool> onValueChanged;  ///< Raised with the new value whenever `SetIsOn` is called with a change.

    /// Return whether it is on.
    [[nodiscard]] bool isOn() const { return on; }
    /// Switch on or off and raise `onValueChanged`. In a group that does not allow switching off, the last toggle
    /// that is on stays on (and reports true); switching one on switches the group's others off.
    void SetIsOn(bool value) { Set(value, true); }
    /// As `SetIsOn`, raising nothing (here nor on the group's others).
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    /// Return the group, or null.
    [[nodiscard]] ToggleGroup* group() const { return groupRef.Get(); }
    /// Join `newGroup` (null: leave the group).
    void SetGroup(ToggleGroup* newGroup);
    /// Click it as a player would: flip it when active, enabled and interactable. Return whether it flipped.
    bool Click();

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;

    void Set(bool value, bool notify);
    void ShowGraphic();

    bool on = true;
    Ref<ToggleGroup> groupRef;
};

}  // namespace Engine
