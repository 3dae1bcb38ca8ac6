#pragma once

#include "engine/Behaviour.h"

namespace App {

/// Holds the trade scene until the trade table is built: when it starts it hides the loading overlay, as the trade
/// table does, and its "Collect" button collects the haul as the win screen will, the player keeping the whole pack
/// (no cards change hands): the pack's price is charged, the pack's value is paid as the haul, the level "Trading" is
/// complete, the first-trade tutorial is done, and the game goes back to the shop. Main thread.
class TradePlaceholder final : public Engine::Behaviour {
public:
    /// Level id of a collected trade.
    static constexpr const char* kTradingLevel = "Trading";

    /// Collect the haul and go back to the shop; only the first collect of the scene counts.
    void Collect();

protected:
    /// Hide the loading overlay.
    void Start() override;

private:
    bool collected = false;  // a second tap before the switch would charge the pack twice
};

}  // namespace App
