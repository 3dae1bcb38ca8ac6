#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/trade/wheel/GameController.h"

namespace FortuneWheel {

/// The view of one wheel piece: its background, the icon of the category it shows and the amount label, whose
/// parent object shows or hides it. Filled by `SetValues` from the controller's piece records.
class PieceObject final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> backgroundImage;
    Engine::Ref<Engine::Image> rewardIcon;
    Engine::Ref<Engine::Text> rewardAmount;
    GameController::RewardEnum rewardCategory = GameController::RewardEnum::COINS;  ///< The category shown.
    int index = 0;  ///< The piece's position on the wheel.

    /// Show piece `pieceNo` of `controller`: background, category (a VIP piece without a VIP card shows as coins
    /// paying `VipFallbackCoins`), amount and icon. The controller's record takes the shown icon too.
    void SetValues(GameController& controller, int pieceNo);
};

}  // namespace FortuneWheel
