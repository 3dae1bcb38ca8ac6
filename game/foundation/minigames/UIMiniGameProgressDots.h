#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "game/foundation/minigames/MiniGameOld.h"
#include "game/foundation/minigames/UIMiniGameProgressionDot.h"

namespace Game {

/// A row of dots for a `STAGE_BASED` mini-game: one per stage, each marked won or lost as the stages end. It
/// follows the sequencer's events while it lives. Main thread.
class UIMiniGameProgressDots final : public Engine::Behaviour {
public:
    /// The dot copied for each stage (an object built from a template); hidden itself.
    Engine::Ref<UIMiniGameProgressionDot> dotTemplate;
    std::vector<Engine::Ref<UIMiniGameProgressionDot>> dots;  ///< The current game's dots, in stage order.
    int currentDot = 0;                                       ///< The dot the next progress marks.

    /// A game has begun: remove the old dots and, for a stage game, make one shown copy per stage beside the
    /// template.
    void Begin();
    /// A progress of a stage game: mark the next dot with its `boolValue`. Past the last dot it is ignored.
    void Progress(const MiniGameEventContext& context);

protected:
    /// Hide the template and follow the sequencer's events.
    void Awake() override;
};

}  // namespace Game
