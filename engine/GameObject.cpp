/*
 * Keeps each object's effective active state in step with its own flag and its ancestors, and
 * manages the component list that holds the transform in first place. A flag change goes through
 * the engine's object registry, while the refresh methods push the combined state down the tree
 * and on to each behaviour. The static look-ups walk the roots of the loaded scenes and skip
 * inactive branches.
 */
#include "engine/GameObject.h"

#include <functional>

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/Transform.h"
#include "engine/internal/ObjectRegistry.h"
#include "engine/internal/Runtime.h"

namespace Engine {

GameObject::GameObject(std::string name, bool active) : name(std::move(name)), active(active) {}

GameObject::~GameObject() = default;

Scene GameObject::scene() const
{
    return Scene(sceneHandle);
}

// Setting the current value again does nothing, so no activation work is repeated. The flag is
// stored before the registry is told, so the registry sees the new value.
void GameObject::SetActive(bool value)
{
    if (active == value) return;
    active = value;
    Transform::HierarchyChanged();
    internal::Runtime::Get().Objects().ObjectActivationChanged(*this);
}

// Passes the combined state down, not the own flag: an active child of an inactive parent ends up
// inactive. A prototype always gets false here, and so does everything below it.
void GameObject::RefreshActiveInTree(bool parentActive)
{
    SetActiveInTree(active && parentActive && !templatePrototype);
    Transform& own = transform();
    for (int i = 0; i < own.childCount(); ++i)
        own.GetChild(i)->gameObject().RefreshActiveInTree(activeInTree);
}

void GameObject::SetActiveInTree(bool value)
{
    if (activeInTree == value) return;
    activeInTree = value;
    for (const auto& component : components) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) behaviour->RefreshActiveAndEnabled();
    }
}

// The child takes over the scene handle and the prototype flag, so a subtree built under a
// prototype stays outside every scene too.
GameObject& GameObject::CreateChild(std::string childName, bool childActive)
{
    auto& objects = internal::Runtime::Get().Objects();
    GameObject& child = objects.NewObject(std::move(childName), childActive, sceneHandle, templatePrototype);
    child.transform().SetParent(&transform(), false);
    return child;
}

// The owner is set first because a component reaches its object through it. Moving the pointer
// into the list leaves the component at its address, so the reference held by `AddComponent` stays
// valid.
void GameObject::Attach(std::unique_ptr<Component> component)
{
    component->owner = this;
    if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) behaviour->RefreshActiveAndEnabled();
    components.push_back(std::move(component));
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement)
{
    replacement->owner = this;
    // The first transform has no predecessor to adopt from and simply opens the list.
    if (components.empty()) {
        transformComponent = replacement.get();
        components.push_back(std::move(replacement));
        return;
    }
    // Adoption needs the old transform alive, and `transformComponent` must point to the new one
    // before the old one is destroyed.
    replacement->AdoptFrom(*transformComponent);
    transformComponent = replacement.get();
    components.front() = std::move(replacement);  // the old transform dies here; handles to it read as none
}

// The cast is unchecked; `AddComponent` calls this only for types derived from `Behaviour`, and
// before `Attach`.
void GameObject::SetFrameSchedule(Component& behaviour, int order, std::uint8_t hooks)
{
    auto& typed = static_cast<Behaviour&>(behaviour);
    typed.executionOrder = order;
    typed.frameHooks = hooks;
}

void GameObject::ComponentAdded(Component& component)
{
    if (auto* runtime = internal::Runtime::Current()) runtime->Objects().ComponentAdded(component);
}

GameObject* GameObject::Find(std::string_view objectName)
{
    if (objectName.find('/') != std::string_view::npos) {
        std::string_view path = objectName;
        if (path.front() == '/') path.remove_prefix(1);
        std::string_view head = path.substr(0, path.find('/'));
        // "/A/B/C" gives head "A" and rest "B/C"; "A" followed by a lone slash leaves rest empty
        // and matches the root itself.
        std::string_view rest = path.size() > head.size() ? path.substr(head.size() + 1) : std::string_view();
        for (GameObject* root : internal::RootsOfLoadedScenes()) {
            if (!root->activeInHierarchy() || root->name != head) continue;
            if (rest.empty()) return root;
            // A root without a match does not end the search, since another root may have the same
            // name.
            Transform* found = root->transform().Find(rest);
            if (found != nullptr && found->gameObject().activeInHierarchy()) return &found->gameObject();
        }
        return nullptr;
    }
    std::function<GameObject*(GameObject&)> search = [&](GameObject& at) -> GameObject* {
        // An inactive object cannot have descendants active in the hierarchy, so its whole branch
        // is skipped.
        if (!at.activeInHierarchy()) return nullptr;
        if (at.name == objectName) return &at;
        for (int i = 0; i < at.transform().childCount(); ++i) {
            if (GameObject* found = search(at.transform().GetChild(i)->gameObject())) return found;
        }
        return nullptr;
    };
    for (GameObject* root : internal::RootsOfLoadedScenes()) {
        if (GameObject* found = search(*root)) return found;
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view objectTag)
{
    std::vector<GameObject*> found;
    std::function<void(GameObject&)> search = [&](GameObject& at) {
        if (!at.activeInHierarchy()) return;
        if (at.tag == objectTag) found.push_back(&at);
        for (int i = 0; i < at.transform().childCount(); ++i)
            search(at.transform().GetChild(i)->gameObject());
    };
    for (GameObject* root : internal::RootsOfLoadedScenes())
        search(*root);
    return found;
}

}  // namespace Engine
