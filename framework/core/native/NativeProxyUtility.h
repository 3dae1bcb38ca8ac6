#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace Halvern::Native {

/// Receivers through which native code calls back into the application: each is a component T on an engine object
/// of a given name, under the persistent parent "NativeProxyParent", so native code reaches it by that name
/// (`Engine::SendMessageToObject`). Receivers survive scene loads and live until removed; one that was destroyed is
/// made again on the next request. Main thread.
class NativeProxyUtility {
public:
    /// Told the new receiver and every component of its object (transform first), while the object is still
    /// inactive: the receiver's `Awake` has not run yet.
    template <class T>
    using Initializer = std::function<void(T& proxy, const std::vector<::Engine::Component*>& components)>;

    /// The name of the receivers' parent object.
    static constexpr std::string_view NativeProxyParentName = "NativeProxyParent";

    NativeProxyUtility() = delete;

    /// Return the receivers' parent: a persistent object at the origin, made again when it no longer exists.
    [[nodiscard]] static ::Engine::GameObject& NativeProxyParent();

    /// Return the receiver T named `objectName`, making it when there is none alive: a new inactive object of that
    /// name with T and then each of `Additional...`, under the parent at local position zero; `initializer` (when
    /// given) runs before the object is activated.
    template <class T, class... Additional>
    static T& GetOrAddNativeProxy(const std::string& objectName, const Initializer<T>& initializer = {})
    {
        if (auto* existing = dynamic_cast<T*>(Find(typeid(T), objectName))) return *existing;
        ::Engine::GameObject& object = CreateInactive(objectName);
        T& proxy = object.AddComponent<T>();
        (object.AddComponent<Additional>(), ...);
        Adopt(typeid(T), objectName, proxy);
        if (initializer) {
            std::vector<::Engine::Component*> components;
            for (const auto& component : object.Components())
                components.push_back(component.get());
            initializer(proxy, components);
        }
        object.SetActive(true);
        return proxy;
    }
    /// Return the receiver T named `objectName`, or null.
    template <class T>
    [[nodiscard]] static T* GetNativeProxy(const std::string& objectName)
    {
        return dynamic_cast<T*>(Find(typeid(T), objectName));
    }
    /// Forget the receiver T named `objectName` and destroy its object when it still exists.
    template <class T>
    static void RemoveNativeProxy(const std::string& objectName)
    {
        Remove(typeid(T), objectName);
    }

private:
    static ::Engine::Component* Find(std::type_index type, const std::string& objectName);
    static ::Engine::GameObject& CreateInactive(const std::string& objectName);
    static void Adopt(std::type_index type, const std::string& objectName, ::Engine::Component& proxy);
    static void Remove(std::type_index type, const std::string& objectName);
};

}  // namespace Halvern::Native
