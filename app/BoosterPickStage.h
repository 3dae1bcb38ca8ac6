#pragma once

#include "game/foundation/stages/SimpleStageManager.h"

namespace App {

/// Build the booster pick, the shop's second stage, and append it to `runner`. Its root "BoosterPick" (hidden; the
/// runner shows it) holds the counter in front of the main camera's first pose with the box of six boosters of each
/// look (the carton, and the golden carton of the premium pack), the pointing hand that sweeps along them, and the
/// select screen. Its `SelectCardsGame` sits on an object of its own, active from the load.
void AddBoosterPickStage(Game::SimpleStageManager& runner);

}  // namespace App
