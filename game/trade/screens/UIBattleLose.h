#pragma once

#include "engine/InstanceSlot.h"
#include "game/foundation/screens/UIBaseScreen.h"

namespace Game {

/// A loss screen of the trade scene. No trade ends on it: the rules show only the win screen. Its continue button
/// reloads the mini-games and loads the shop's. Main thread.
class UIBattleLose final : public UIBaseScreen {
public:
    using UIBaseScreen::Show;

    /// The mini-game the continue button loads.
    static constexpr const char* kShopGame = "Shop";

    /// The loss screen of the loaded trade scene, or none.
    static inline Engine::InstanceSlot<UIBattleLose> instance;

    /// Ask the mini-game manager to reload its games, then to load "Shop". Nothing without a manager.
    void OnClickContinue();

protected:
    /// The base creation and publish `instance`.
    void OnCreated() override;
};

}  // namespace Game
