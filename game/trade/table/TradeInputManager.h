#pragma once

#include "engine/Behaviour.h"

namespace Game {

/// Presses the trade table's 3D buttons: while the battle is active (`TradingGame::isActive`), a press of the
/// primary pointer button casts a ray of unlimited length from the main camera through the pointer and presses the
/// `TradeButton` of the nearest hit tagged "TradeButton", once. Main thread.
class TradeInputManager final : public Engine::Behaviour {
protected:
    /// Look for this frame's press.
    void Update() override;
};

}  // namespace Game
