#pragma once

#include <concepts>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Game::internal {

// Show or hide a scene reference's object; a reference that reads none (unset, or its object gone) is skipped.
inline void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active)
{
    if (Engine::GameObject* target = object.Get()) target->SetActive(active);
}

// Show or hide the object of a component reference, as above.
template <class T>
requires std::derived_from<T, Engine::Component>
void SetActive(const Engine::Ref<T>& component, bool active)
{
    if (T* target = component.Get()) target->gameObject().SetActive(active);
}

}  // namespace Game::internal
