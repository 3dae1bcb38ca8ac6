#pragma once

#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "game/foundation/stages/MiniGame.h"

namespace App {

/// Stands in for a stage of the shop scene (the pack shop, the booster pick, the pack opening, the card viewer)
/// until the cards issues build them: its stage shows a title and one button, and pressing it moves the stage
/// runner on. It counts its starts. Main thread.
class StubStage final : public Game::MiniGame {
public:
    Engine::Ref<Engine::Button> doneButton;  ///< The stage's one button; calls `Done`.
    int starts = 0;                          ///< `StartGame` calls so far.

    /// Count the start.
    void StartGame() override;
    /// The stage is done: the runner moves on.
    void Done();
};

}  // namespace App
