#pragma once

#include "engine/Ref.h"

namespace Engine {

/// The static `instance` of a scene singleton: set when its object is created, reading as none once that object
/// dies, so a stale singleton never outlives its scene. Declare as `static inline Engine::InstanceSlot<T> instance;`.
template <class T>
class InstanceSlot {
public:
    /// Publish `object` as the instance.
    InstanceSlot& operator=(T& object)
    {
        ref = Ref<T>(object);
        return *this;
    }
    InstanceSlot& operator=(T* object)
    {
        ref = Ref<T>(object);
        return *this;
    }
    InstanceSlot& operator=(std::nullptr_t)
    {
        ref.Reset();
        return *this;
    }
    /// Return the instance, or null when none is alive.
    [[nodiscard]] T* Get() const { return ref.Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return ref.operator->(); }
    T& operator*() const { return *ref; }
    /// Return whether `object` is the published instance.
    [[nodiscard]] bool Is(const T* object) const { return object != nullptr && Get() == object; }
    /// Clear the slot.
    void Clear() { ref.Reset(); }

private:
    Ref<T> ref;
};

}  // namespace Engine
