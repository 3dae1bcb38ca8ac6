#pragma once

#include <string>
#include <utility>

#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/foundation/utility/SceneReferences.h"

namespace Game::internal {

// Scene references of the trade library's screens, set by the builder; one that reads none (unset, or its object
// gone) is skipped, so a screen built without a widget goes on without it. Main thread.

// Show or hide a referenced object (or a component's).
using SceneReferences::SetActive;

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
