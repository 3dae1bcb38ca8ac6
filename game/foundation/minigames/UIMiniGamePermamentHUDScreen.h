#pragma once

#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "game/foundation/screens/UIBaseScreen.h"

namespace Game {

/// The overlay that stays over every mini-game: shown when a game begins, hidden when it completes or fails. It
/// follows the sequencer's events for as long as it lives and never after. Main thread.
class UIMiniGamePermamentHUDScreen final : public UIBaseScreen {
public:
    /// The overlay while its object lives.
    static inline Engine::InstanceSlot<UIMiniGamePermamentHUDScreen> instance;

    Engine::Ref<Engine::Button> retryButton;  ///< Set by the scene builder.

    /// The retry button was pressed: it stops taking presses; nothing else happens.
    void OnClickRetry();

protected:
    /// Run the base creation, publish the instance and follow the sequencer's game events.
    void OnCreated() override;
};

}  // namespace Game
