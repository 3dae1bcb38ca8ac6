#pragma once

#include "engine/Transform.h"
#include "game/foundation/stages/SimpleStageManager.h"
#include "game/trade/props/SimpleSwipeManager.h"

namespace App {

/// Add the shop scene's swipe detector, which the stages from the pack opening on share (the opener sets its axis,
/// the card viewer turns its swipes into reveals), and return it.
Game::SimpleSwipeManager& AddSwipeManager();

/// Build the pack opening, the shop's third stage, and append it to `runner`: its root "PackOpening" (hidden; the
/// runner shows it) holds the pack model "FullCardPack" of each presentation with the first card inside, the hands
/// that tear it, the tear masks, the opening glows, the burst and travelling sparks, and the overlay with the swipe
/// hints; its `CardPacketOpener` sits on an object of its own, active from the load. The opener poses `camera`
/// (the scene's main camera) and sets the axis of `swipes`.
void AddPackOpeningStage(Game::SimpleStageManager& runner, Engine::Transform& camera, Game::SimpleSwipeManager& swipes);

}  // namespace App
