#pragma once

#include "engine/Behaviour.h"

namespace App {

/// Holds the trade scene until the trade table is built: when it starts it hides the loading overlay, as the trade
/// table does, and its "Collect" button goes back to the shop, as collecting the haul does. Main thread.
class TradePlaceholder final : public Engine::Behaviour {
public:
    /// The haul is collected: back to the shop.
    void Collect();

protected:
    /// Hide the loading overlay.
    void Start() override;
};

}  // namespace App
