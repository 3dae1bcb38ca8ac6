#pragma once

#include <concepts>
#include <string>
#include <utility>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Game::internal {

// Scene references of the trade library's screens, set by the builder; one that reads none (unset, or its object
// gone) is skipped, so a screen built without a widget goes on without it. Main thread.

// Show or hide a referenced object.
inline void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active)
{
    if (Engine::GameObject* target = object.Get()) target->SetActive(active);
}

// Show or hide the object of a referenced component.
template <class T>
requires std::derived_from<T, Engine::Component>
void SetActive(const Engine::Ref<T>& component, bool active)
{
    if (T* target = component.Get()) target->gameObject().SetActive(active);
}

// Replace a label's text (and redraw it).
inline void SetText(const Engine::Ref<Engine::Text>& label, std::string text)
{
    if (Engine::Text* target = label.Get()) {
        target->text = std::move(text);
        target->SetDirty();
    }
}

// Recolour a label.
inline void SetColor(const Engine::Ref<Engine::Text>& label, Engine::Color color)
{
    if (Engine::Text* target = label.Get()) {
        target->color = color;
        target->SetDirty();
    }
}

// Let a referenced button take presses, or not.
inline void SetInteractable(const Engine::Ref<Engine::Button>& button, bool on)
{
    if (Engine::Button* target = button.Get()) target->interactable = on;
}

}  // namespace Game::internal
