#pragma once

#include <type_traits>

#include "engine/Object.h"
#include "engine/Ref.h"

namespace Game {

/// A weak handle of a scene object that the cards know only by an interface (a component of a higher library, such
/// as the scene's swipe detector): reads none once the object is destroyed, like `Engine::Ref`. Main thread.
template <class Interface>
class HookRef {
public:
    HookRef() = default;
    HookRef(std::nullptr_t) {}  // NOLINT: implicit, like assigning null
    /// Refer to `object`, an engine object that implements `Interface`.
    template <class T>
    requires std::is_base_of_v<Engine::Object, T> && std::is_base_of_v<Interface, T> HookRef(T& object)
        : owner(object), target(&object)  // NOLINT: implicit, so fields take `= component`
    {
    }

    /// Return the object, or null once it is destroyed or when none was set.
    [[nodiscard]] Interface* Get() const { return owner ? target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    Interface* operator->() const { return Get(); }

private:
    Engine::Ref<Engine::Object> owner;
    Interface* target = nullptr;
};

}  // namespace Game
