#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "game/foundation/minigames/MiniGameOld.h"

namespace Game {

/// The sample mini-game: three buttons send a quarter of progress, complete the game or fail it.
class ExampleMinigame final : public MiniGameOld {
public:
    Engine::Ref<Engine::GameObject> ui;         ///< The game's buttons; hidden once the game ends.
    Engine::Ref<Engine::Image> readyIndicator;  ///< Carried scene data.
    float progress = 0;                         ///< The progress sent so far, in quarters.

    /// Add 0.25 to `progress` and send it.
    void OnClickProgress();
    /// Complete the game and hide `ui`.
    void OnClickComplete();
    /// Fail the game and hide `ui`.
    void OnClickFail();
};

}  // namespace Game
