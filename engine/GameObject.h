#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Scene.h"

namespace Engine {

class Behaviour;
class Transform;

namespace internal {
class ObjectRegistry;
class SceneTable;

/// The per-frame hooks of behaviours, as bits of a set.
enum class FrameHook : std::uint8_t { FixedUpdate = 1, Update = 2, LateUpdate = 4 };
/// The set of every per-frame hook.
inline constexpr std::uint8_t kAllFrameHooks = 7;
}  // namespace internal

/// An object in a scene: a name, an active flag, a layer, a tag and an ordered list of components, the first of
/// which is always its `Transform`. Created with `Engine::CreateObject` (or `CreateChild`) and ended with
/// `Engine::Destroy`; the scene owns it, so hold a `Ref<GameObject>` across frames.
class GameObject final : public Object {
public:
    std::string name;              ///< Display and lookup name.
    int layer = 0;                 ///< Layer index 0..31, for layer masks.
    std::string tag = "Untagged";  ///< Tag for `CompareTag` and tag look-ups.

    ~GameObject() override;

    [[nodiscard]] const std::string& Name() const override { return name; }
    /// Return the object's own active flag.
    [[nodiscard]] bool activeSelf() const { return active; }
    /// Return whether the object and all its ancestors are active (never for template prototypes).
    [[nodiscard]] bool activeInHierarchy() const { return activeInTree; }
    /// Set the own active flag; activating runs pending creation hooks and `OnEnable`, deactivating runs
    /// `OnDisable` and stops the routines of every behaviour below.
    void SetActive(bool value);
    /// Return whether the tag equals `value`.
    [[nodiscard]] bool CompareTag(std::string_view value) const { return tag == value; }
    /// Return the scene the object belongs to (invalid for template prototypes).
    [[nodiscard]] Scene scene() const;
    /// Return the object's transform.
    [[nodiscard]] Transform& transform() const { return *transformComponent; }
    /// Return whether this object is a template prototype (built from a template, outside every scene).
    [[nodiscard]] bool IsTemplatePrototype() const { return templatePrototype; }
    /// Return the name of the template this object was built from, or empty.
    [[nodiscard]] const std::string& TemplateName() const { return templateName; }

    /// Create a child object at the local origin, in this object's scene.
    GameObject& CreateChild(std::string childName, bool childActive = true);

    /// Add a new component of type T; a Transform subtype replaces the transform. Behaviours on an active object
    /// get `Awake`/`OnEnable` now inside a frame, or when the current builder (or the next frame) finishes.
    template <class T, class... A>
    requires std::derived_from<T, Component> T& AddComponent(A&&... args);
    /// Return the first component of type T (or derived), or null.
    template <class T>
    [[nodiscard]] T* GetComponent() const;
    /// Return every component of type T on this object, in order.
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const;
    /// Return the first T on this object or its descendants, depth first; inactive objects only when asked.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    /// Return every T on this object and its descendants, depth first; inactive objects only when asked.
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// Return the first T on this object or its ancestors, or null.
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const;
    /// Return the components in order (the transform first).
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    /// Return the first active object with this name in any loaded scene, or null.
    static GameObject* Find(std::string_view objectName);
    /// Return every active object with this tag in the loaded scenes.
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view objectTag);

private:
    friend class internal::ObjectRegistry;
    friend class internal::SceneTable;
    friend class Transform;
    friend class Component;

    GameObject(std::string name, bool active);
    void Attach(std::unique_ptr<Component> component);
    void ReplaceTransform(std::unique_ptr<Transform> replacement);
    void ComponentAdded(Component& component);
    static void SetFrameSchedule(Component& behaviour, int order, std::uint8_t hooks);
    template <class T>
    static constexpr std::uint8_t FrameHooksOf();
    void RefreshActiveInTree(bool parentActive);
    void SetActiveInTree(bool value);
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const;

    bool active;
    bool activeInTree = false;
    bool templatePrototype = false;
    bool pendingDestroy = false;
    std::string templateName;
    int sceneHandle = 0;  // 0: outside every scene (template prototypes)
    Transform* transformComponent = nullptr;
    std::vector<std::unique_ptr<Component>> components;
};

}  // namespace Engine

#include "engine/Transform.h"

namespace Engine {

template <class T, class... A>
requires std::derived_from<T, Component> T& GameObject::AddComponent(A&&... args)
{
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T& added = *component;
    if constexpr (std::is_base_of_v<Transform, T>) {
        ReplaceTransform(std::move(component));
    } else {
        if constexpr (std::is_base_of_v<Behaviour, T>) {
            int order = 0;
            if constexpr (requires { T::kExecutionOrder; }) order = T::kExecutionOrder;
            SetFrameSchedule(added, order, FrameHooksOf<T>());
        }
        Attach(std::move(component));
    }
    ComponentAdded(added);
    return added;
}

// The per-frame hooks T overrides. A hook T inherits names Behaviour's own member, reachable here as a friend of
// Behaviour, with Behaviour's member type; an override has another type or, when not public, cannot be named here.
// Doubtful cases count as overrides: calling an empty hook costs time, never behaviour.
template <class T>
constexpr std::uint8_t GameObject::FrameHooksOf()
{
    using Inherited = void (Behaviour::*)();
    auto hooks = static_cast<unsigned>(internal::kAllFrameHooks);
    if constexpr (requires { &T::FixedUpdate; }) {
        if constexpr (std::is_same_v<decltype(&T::FixedUpdate), Inherited>)
            hooks &= ~static_cast<unsigned>(internal::FrameHook::FixedUpdate);
    }
    if constexpr (requires { &T::Update; }) {
        if constexpr (std::is_same_v<decltype(&T::Update), Inherited>)
            hooks &= ~static_cast<unsigned>(internal::FrameHook::Update);
    }
    if constexpr (requires { &T::LateUpdate; }) {
        if constexpr (std::is_same_v<decltype(&T::LateUpdate), Inherited>)
            hooks &= ~static_cast<unsigned>(internal::FrameHook::LateUpdate);
    }
    return static_cast<std::uint8_t>(hooks);
}

template <class T>
T* GameObject::GetComponent() const
{
    for (const auto& component : components) {
        if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const
{
    std::vector<T*> found;
    for (const auto& component : components) {
        if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
    }
    return found;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const
{
    if (!includeInactive && !activeInTree) return;
    for (const auto& component : components) {
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            found.push_back(typed);
            if (firstOnly) return;
        }
    }
    const Transform& own = transform();
    for (int i = 0; i < own.childCount(); ++i) {
        own.GetChild(i)->gameObject().CollectInChildren(found, includeInactive, firstOnly);
        if (firstOnly && !found.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const
{
    std::vector<T*> found;
    // A prototype is never active in the hierarchy, yet its own components are what a caller asks for.
    CollectInChildren(found, includeInactive || templatePrototype, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> found;
    CollectInChildren(found, includeInactive || templatePrototype, false);
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const
{
    for (const Transform* at = &transform(); at != nullptr; at = at->parent()) {
        if (T* found = at->gameObject().template GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const
{
    return owner->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const
{
    return owner->GetComponentInChildren<T>(includeInactive);
}

template <class T>
T* Component::GetComponentInParent() const
{
    return owner->GetComponentInParent<T>();
}

}  // namespace Engine
