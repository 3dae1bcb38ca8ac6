/*
 * Counts starts and leaves advancing to the shared stage runner.
 */
#include "app/StubStage.h"

#include "game/foundation/stages/SimpleStageManager.h"

namespace App {

void StubStage::StartGame()
{
    ++starts;
}

void StubStage::Done()
{
    // Without a runner, the press does nothing.
    if (Game::SimpleStageManager* runner = Game::SimpleStageManager::instance.Get()) runner->ProgressStage();
}

}  // namespace App
