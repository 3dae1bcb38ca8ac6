#pragma once

#include "game/trade/overlay/UIHUD.h"

namespace App {

/// Build the shop scene's main overlay into the scene being built: the money counter at the top left and the row of
/// overlay buttons under it (binder, achievements, the skin shop, the fortune wheel with its countdown,
/// settings), each shown by its animator flag, with the skin shop's place for card-set mode at the top right, and the
/// scene's floating effects (`AddFloatingEffects`). The settings button opens the settings screen. Return the overlay.
Game::UIHUD& AddMainOverlay();
/// Build the scene's floating effects (`FXManager` with the authored templates) on a canvas of their own over the
/// scene's screens.
void AddFloatingEffects();

}  // namespace App
