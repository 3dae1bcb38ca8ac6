#pragma once

namespace App {

// The card screens of the scenes: in the game scene the pull-complete screen with the loading overlays, which the
// game scene builds first, since the scene root's first switch already shows "Loading"; in the shop scene the
// card-set screen and the achievements (their objects, the completion banner, the list and its button).

/// Build `Game::UILevelCompleteScreen` with its overlays, and the made-up trade partners (`Game::OpponentManager`
/// with the shipped names and flags), in the game scene being built. The overlay is drawn over every other screen.
void AddLevelCompleteScreen();

}  // namespace App
