#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace Game {
class Card;
}  // namespace Game

namespace Game::internal {

// Return a copy of `original` (a template-built object: a scene copy or a prototype), shown, scaled to `scale` of
// unit size and put under `parent` keeping its world pose; null when `original` reads none or is not built from a
// template (logged once per call, naming `owner`). Main thread.
Engine::GameObject* SpawnView(const Engine::Ref<Engine::GameObject>& original, Engine::Transform& parent, float scale,
                              const std::string& owner);

// Show the card's set banner and need glow exactly when `needed`; the banner's text reads `text`.
void ShowSetBanner(Card& card, bool needed, const std::string& text);

// Return whether the remote switch `id` is on (read at every use).
[[nodiscard]] bool Switch(const char* id);

}  // namespace Game::internal
