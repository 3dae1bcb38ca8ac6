#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Slider.h"
#include "game/foundation/minigames/MiniGameOld.h"

namespace Game {

/// A bar that shows the progress of a `PERCENT_BASED` mini-game: empty when the game begins, then at each
/// progress's `floatValue`. It follows the sequencer's events while it lives. Main thread.
class UIMiniGameProgressBar final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Slider> slider;  ///< The first slider on the object or below it, taken at creation.

    /// A game has begun: empty the bar when it shows percent progress.
    void Begin();
    /// A progress: set the bar to its `floatValue` when the game shows percent progress.
    void Refresh(const MiniGameEventContext& context);

protected:
    /// Take the slider and follow the sequencer's events.
    void Awake() override;
};

}  // namespace Game
