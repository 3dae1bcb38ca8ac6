#pragma once

#include "engine/Transform.h"
#include "game/foundation/stages/SimpleStageManager.h"
#include "game/trade/props/SimpleSwipeManager.h"

namespace App {

/// Build the card viewer, the shop's last stage, and append it to `runner`: its root "CardViewer" (hidden; the runner
/// shows it) holds the card stack in front of `camera` (the scene's main camera, which the viewer poses), the card
/// templates of both looks on the layer "ViewCards", the hand, the star particles and the overlay `UIViewCardsScreen`
/// with the card's value, the pack's total, the card number, the progress bar, the swipe hint and the continue and
/// try-again buttons, which come in when the last card shows. Its `CardViewer` sits on an object of its own, active
/// from the load, and reveals a card per swipe of `swipes`.
void AddCardViewerStage(Game::SimpleStageManager& runner, Engine::Transform& camera, Game::SimpleSwipeManager& swipes);

}  // namespace App
