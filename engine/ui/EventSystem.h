#pragma once

#include "engine/Behaviour.h"
#include "engine/InstanceSlot.h"

namespace Engine {

/// The user-interface event system of a scene: the object that pointer and key events of the UI are routed from.
/// One is current at a time (the last one enabled). It routes nothing yet; the UI layer builds on it.
class EventSystem final : public Behaviour {
public:
    /// Return the current event system, or null when none is enabled.
    [[nodiscard]] static EventSystem* current() { return currentSystem.Get(); }

protected:
    void OnEnable() override { currentSystem = this; }
    void OnDisable() override
    {
        if (currentSystem.Is(this)) currentSystem.Clear();
    }

private:
    static inline InstanceSlot<EventSystem> currentSystem;
};

}  // namespace Engine
