#pragma once

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/InstanceSlot.h"
#include "game/foundation/internal/EngineReset.h"

namespace Game {

/// Base of a scene singleton that is only found, never created: a component publishes itself when its object
/// wakes, and `instance` otherwise looks for the first T in the loaded scenes, inactive objects included.
///
/// T derives from `SafeInstancedComponent<T>`; an override of `Awake` calls this base's `Awake`. Main thread.
template <class T>
class SafeInstancedComponent : public Engine::Behaviour {
public:
    /// Return the instance: the published one while alive, else the first T of the loaded scenes (which becomes
    /// it); null when the scenes hold none.
    [[nodiscard]] static T* instance()
    {
        Engine::InstanceSlot<T>& slot = Slot();
        if (T* current = slot.Get()) return current;
        T* found = Engine::FindObjectOfType<T>(true);
        slot = found;
        return found;
    }
    /// Publish `value` as the instance (null clears it).
    static void SetInstance(T* value) { Slot() = value; }

protected:
    /// Publish this component as the instance.
    void Awake() override { Slot() = static_cast<T*>(this); }

private:
    static Engine::InstanceSlot<T>& Slot()
    {
        static Engine::InstanceSlot<T> slot;
        internal::ResetWithEngine(&slot, [] { slot.Clear(); });
        return slot;
    }
};

}  // namespace Game
