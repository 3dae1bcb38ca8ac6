#pragma once

#include <cstddef>
#include <new>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace Engine {

class GameObject;
class Transform;

namespace internal {
class ObjectRegistry;
}

/// Base of everything attached to a game object. The game object owns its components; a component lives until its
/// object or the component itself is destroyed.
class Component : public Object {
public:
    /// Return the object this component is attached to.
    [[nodiscard]] GameObject& gameObject() const { return *owner; }
    /// Return the transform of the object this component is attached to.
    [[nodiscard]] Transform& transform() const;
    /// Return the name of the object this component is attached to.
    [[nodiscard]] const std::string& Name() const override;
    /// Return whether the object's tag equals `tag`.
    [[nodiscard]] bool CompareTag(std::string_view tag) const;

    /// Return the first component of type T on this component's object, or null.
    template <class T>
    [[nodiscard]] T* GetComponent() const;
    /// Return the first component of type T on this object or its descendants (depth first), or null.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    /// Return the first component of type T on this object or its ancestors, or null.
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const;

    /// Components come from the engine's component pool, where those of one size sit together: the per-frame passes
    /// then read behaviours in memory order.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;
    /// Over-aligned components come from the general heap.
    static void* operator new(std::size_t size, std::align_val_t alignment);
    static void operator delete(void* memory, std::size_t size, std::align_val_t alignment) noexcept;

protected:
    Component() = default;

private:
    friend class Behaviour;
    friend class GameObject;
    friend class Transform;
    friend class internal::ObjectRegistry;
    GameObject* owner = nullptr;
    bool awoken = false;  // creation hooks have run (behaviours) or the component has been taken into use
};

}  // namespace Engine
