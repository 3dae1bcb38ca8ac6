/*
 * Keeps the list of registered toggles and switches the others off when one comes on. Toggles call
 * Register, Unregister and NotifyToggleOn; the group answers through their setters, which ask it
 * again through AnyTogglesOn whether they may go off.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace Engine {

std::vector<Toggle*> ToggleGroup::Members() const
{
    std::vector<Toggle*> members;
    for (const Ref<Toggle>& toggle : toggles) {
        if (Toggle* alive = toggle.Get()) members.push_back(alive);
    }
    return members;
}

void ToggleGroup::Register(Toggle& toggle)
{
    std::erase_if(toggles, [](const Ref<Toggle>& member) { return !member; });
    if (std::find(toggles.begin(), toggles.end(), Ref<Toggle>(toggle)) == toggles.end()) toggles.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle& toggle)
{
    std::erase_if(toggles, [&](const Ref<Toggle>& member) { return !member || member.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback)
{
    // Members returns a new vector, so a listener that makes a toggle join or leave does not
    // disturb this loop.
    for (Toggle* other : Members()) {
        if (other == &toggle) continue;
        if (sendCallback) {
            other->SetIsOn(false);
        } else {
            other->SetIsOnWithoutNotify(false);
        }
    }
}

bool ToggleGroup::AnyTogglesOn() const
{
    const std::vector<Toggle*> members = Members();
    return std::any_of(members.begin(), members.end(), [](const Toggle* toggle) { return toggle->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> active = Members();
    std::erase_if(active, [](const Toggle* toggle) { return !toggle->isOn(); });
    return active;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback)
{
    const bool allowed = allowSwitchOff;
    // Lifted for the loop, since otherwise the last toggle on would switch itself back on in Set.
    allowSwitchOff = true;
    for (Toggle* toggle : Members()) {
        if (sendCallback) {
            toggle->SetIsOn(false);
        } else {
            toggle->SetIsOnWithoutNotify(false);
        }
    }
    allowSwitchOff = allowed;
}

void ToggleGroup::EnsureValidState()
{
    const std::vector<Toggle*> members = Members();
    if (!allowSwitchOff && !AnyTogglesOn() && !members.empty()) {
        members.front()->SetIsOn(true);
        NotifyToggleOn(*members.front(), true);
    }
    // Registration order decides which toggle stays: with the first, second and third on, the
    // first is kept. The others can go off because it is still on when they ask the group.
    const std::vector<Toggle*> active = ActiveToggles();
    for (std::size_t i = 1; i < active.size(); ++i)
        active[i]->SetIsOn(false);
}

}  // namespace Engine
