#pragma once

#include <concepts>
#include <memory>

#include "engine/Object.h"
#include "engine/Ref.h"

namespace Halvern {

/// How an object pool tells whether an element is null or no longer alive, per element type.
///
/// A pool keeps a `Watch` beside every element it holds, taken with `Observe` while the element is known to be
/// alive (when the pool creates it), and asks `IsAlive` with it later. For pointers to engine objects the watch
/// is the object's life token, so the test never reads through a pointer whose object was destroyed and freed.
/// Plain values are never null and always alive. Specialise this for an element type with a life of its own.
template <class T>
struct PoolElementTraits {
    /// What the pool keeps beside an element: nothing for plain values.
    struct Watch {};
    /// Return the watch of a live element.
    static Watch Observe(const T&) { return {}; }
    /// Return whether the element is the empty element.
    static bool IsNull(const T&) { return false; }
    /// Return whether the element can still be used.
    static bool IsAlive(const T&, const Watch&) { return true; }
};

/// Pointers to anything but engine objects: null or alive.
template <class T>
struct PoolElementTraits<T*> {
    struct Watch {};
    static Watch Observe(T*) { return {}; }
    static bool IsNull(T* element) { return element == nullptr; }
    static bool IsAlive(T* element, const Watch&) { return element != nullptr; }
};

/// Pointers to engine objects: alive until the object is destroyed, judged by its life token.
template <class T>
requires std::derived_from<T, Engine::Object>
struct PoolElementTraits<T*> {
    using Watch = std::shared_ptr<Engine::ObjectLife>;
    static Watch Observe(T* element) { return element != nullptr ? element->Life() : nullptr; }
    static bool IsNull(T* element) { return element == nullptr; }
    static bool IsAlive(T* element, const Watch& life) { return element != nullptr && life && life->alive; }
};

/// Weak handles to engine objects: a destroyed object's handle reads as null, so null and dead are one state.
template <class T>
struct PoolElementTraits<Engine::Ref<T>> {
    struct Watch {};
    static Watch Observe(const Engine::Ref<T>&) { return {}; }
    static bool IsNull(const Engine::Ref<T>& element) { return !element; }
    static bool IsAlive(const Engine::Ref<T>& element, const Watch&) { return static_cast<bool>(element); }
};

/// Shared pointers: null, or alive (for engine objects: until destroyed; the pointer keeps the memory valid).
template <class T>
struct PoolElementTraits<std::shared_ptr<T>> {
    struct Watch {};
    static Watch Observe(const std::shared_ptr<T>&) { return {}; }
    static bool IsNull(const std::shared_ptr<T>& element) { return element == nullptr; }
    static bool IsAlive(const std::shared_ptr<T>& element, const Watch&)
    {
        if constexpr (std::derived_from<T, Engine::Object>) {
            return element != nullptr && element->IsAlive();
        } else {
            return element != nullptr;
        }
    }
};

}  // namespace Halvern
