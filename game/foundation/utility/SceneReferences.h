#pragma once

#include <concepts>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

/// Helpers for the scene references that builders set on screens and stages: a reference that reads none (unset, or
/// its object gone) is skipped, so a part built without it goes on without it. Main thread.
namespace Game::SceneReferences {

/// Show or hide a referenced object.
inline void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active)
{
    if (Engine::GameObject* target = object.Get()) target->SetActive(active);
}

/// Show or hide the object of a referenced component.
template <class T>
requires std::derived_from<T, Engine::Component>
void SetActive(const Engine::Ref<T>& component, bool active)
{
    if (T* target = component.Get()) target->gameObject().SetActive(active);
}

}  // namespace Game::SceneReferences
