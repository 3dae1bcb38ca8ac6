#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/InstanceSlot.h"
#include "game/foundation/internal/EngineReset.h"

namespace Game {

/// Base of a manager singleton that is found in the scene or created on demand: `instance` always answers one.
///
/// T derives from `SafeInstancedManagerComponent<T>` and declares its short type name, which names its object and
/// the error texts: `static constexpr const char* kTypeName = "Database";`. Main thread.
template <class T>
class SafeInstancedManagerComponent : public Engine::Behaviour {
public:
    /// Return the instance. When none is alive: the one active T of the loaded scenes becomes it (its object is
    /// renamed after the type; it is not made persistent); several active Ts are an error, logged, and all their
    /// objects are destroyed; with none left, a new persistent object named after the type gets a fresh T.
    static T& instance();
    /// Publish `value` as the instance (null clears it).
    static void SetInstance(T* value) { Slot() = value; }

private:
    static Engine::InstanceSlot<T>& Slot()
    {
        static Engine::InstanceSlot<T> slot;
        internal::ResetWithEngine(&slot, [] { slot.Clear(); });
        return slot;
    }
};

template <class T>
T& SafeInstancedManagerComponent<T>::instance()
{
    Engine::InstanceSlot<T>& slot = Slot();
    if (T* current = slot.Get()) return *current;
    const std::string typeName = T::kTypeName;
    const std::vector<T*> found = Engine::FindObjectsOfType<T>();
    if (found.size() == 1) {
        found.front()->gameObject().name = typeName;
        slot = found.front();
        return *found.front();
    }
    if (found.size() > 1) {
        Engine::Debug::LogError("Class " + typeName +
                                " exists multiple times in violation of singleton pattern. Destroying all copies");
        for (T* copy : found)
            Engine::Destroy(copy->gameObject());
    }
    // The doomed copies live until the frame ends; the slot answers the fresh one meanwhile.
    Engine::GameObject& object = Engine::CreateObject(typeName);
    Engine::DontDestroyOnLoad(object);
    T& created = object.AddComponent<T>();
    slot = created;
    return created;
}

}  // namespace Game
