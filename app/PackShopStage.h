#pragma once

#include "engine/GameObject.h"
#include "game/foundation/stages/SimpleStageManager.h"

namespace App {

/// Build the pack shop, the shop's first stage, and append it to `runner`. Its root "Shop" (hidden; the runner shows
/// it) holds the shop's wall in front of the main camera's first pose: seven shelves in a fixed order ("Starter",
/// tiers 2 to 6, then the premium pack "IAP" across the bottom), each an object "Shelf <pack id>" with its collider,
/// frame, plank, pack models of both looks and price tag; the shopkeeper above them, whose head follows the selected
/// shelf; and the shop screen with the buy button, the double-shiny offer, the odds panel and the helps. Its
/// `ShopGame` sits on an object of its own, active from the load. Return the shop screen's canvas, where the
/// buttons over the shop go.
Engine::GameObject& AddPackShopStage(Game::SimpleStageManager& runner);

}  // namespace App
