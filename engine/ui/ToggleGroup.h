#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace Engine {

class Toggle;

/// Keeps at most one of its toggles on: switching one on switches the others off. Without `allowSwitchOff` one is
/// always on: the group switches on the first of its toggles when it starts with none on.
class ToggleGroup final : public Behaviour {
public:
    bool allowSwitchOff = false;  ///< Allow every toggle to be off.

    /// Return whether any of its enabled toggles is on.
    [[nodiscard]] bool AnyTogglesOn() const;
    /// Return its enabled toggles that are on.
    [[nodiscard]] std::vector<Toggle*> ActiveToggles() const;
    /// Switch every toggle off, raising their events (allowed even without `allowSwitchOff`).
    void SetAllTogglesOff(bool sendCallback = true);
    /// Make sure exactly one toggle is on when switching off is not allowed.
    void EnsureValidState();

protected:
    void Start() override { EnsureValidState(); }
    void OnEnable() override { EnsureValidState(); }

private:
    friend class Toggle;

    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle, bool sendCallback);
    [[nodiscard]] std::vector<Toggle*> Members() const;

    std::vector<Ref<Toggle>> toggles;
};

}  // namespace Engine
