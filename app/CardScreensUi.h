#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/UiKit.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace Game {
class UIMoney;
}

namespace App {

// The card screens of the scenes: in the game scene the pull-complete screen with the loading overlays, which the
// game scene builds first, since the scene root's first switch already shows "Loading"; in the shop scene the
// card-set screen and the achievements (their objects, the completion banner, the list and its button).

/// Build `Game::UILevelCompleteScreen` with its overlays, and the made-up trade partners (`Game::OpponentManager`
/// with the shipped names and flags), in the game scene being built. The overlay is drawn over every other screen.
void AddLevelCompleteScreen();

/// Build the shop scene's card screens in the shop scene being built: the card-set screen
/// (`Game::UILevelSetDisplay`, its tiles seen through a camera of their own beside the shop), and the achievements
/// from the shipped records with their completion banner and list, which `Game::AchievementAB` switches with
/// "useAchievements". Every screen starts hidden.
void AddCardScreens();

/// Add the achievements button to `overlay` (a canvas of the shop's overlay) at `anchor` and `offset`: it reads the
/// complete achievements over all of them and opens the list; it is there only with "useAchievements". Return it.
Engine::Button& AddAchievementButton(Engine::GameObject& overlay, Engine::UiKit::Anchor anchor, Engine::Vector2 offset);

/// Add the money counter (`Game::UIMoney`) to `overlay` at `anchor` and `offset`, and return it.
Game::UIMoney& AddMoneyCounter(Engine::GameObject& overlay, Engine::UiKit::Anchor anchor, Engine::Vector2 offset);

}  // namespace App
