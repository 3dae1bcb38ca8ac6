#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/Object.h"

namespace Engine {

/// Raised when code dereferences a `Ref` whose object is gone (the original engine's missing-reference error).
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Weak handle to an engine object, to keep across frames.
///
/// It reads as none once the object is destroyed (or its scene unloaded) and never touches freed memory. Within a
/// call, take the pointer with `Get()`; after any suspension of a routine, call `Get()` again.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}                                    // NOLINT: implicit, like assigning null
    Ref(T& object) : object(&object), life(object.Life()) {}  // NOLINT: implicit, so fields take `= component`
    Ref(T* object) : object(object), life(object ? object->Life() : nullptr) {}  // NOLINT
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : object(other.Get()), life(object ? object->Life() : nullptr)  // NOLINT
    {
    }

    /// Return the object, or null once it is destroyed.
    [[nodiscard]] T* Get() const { return life && life->alive ? object : nullptr; }
    /// Return whether the object is alive.
    explicit operator bool() const { return Get() != nullptr; }
    /// Access the object; throws `MissingReferenceError` when it is gone.
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    /// Forget the object.
    void Reset()
    {
        object = nullptr;
        life.reset();
    }
    /// Return whether both handles name the same object (two dead or empty handles are equal).
    template <class U>
    [[nodiscard]] bool operator==(const Ref<U>& other) const
    {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    [[nodiscard]] bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    T& Checked() const
    {
        T* alive = Get();
        if (alive == nullptr) {
            throw MissingReferenceError("The object of type '" + std::string(typeid(T).name()) +
                                        "' has been destroyed but you are still trying to access it.");
        }
        return *alive;
    }

    T* object = nullptr;
    std::shared_ptr<ObjectLife> life;
};

}  // namespace Engine
