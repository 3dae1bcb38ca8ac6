#pragma once

#include "engine/Lifetime.h"
#include "monetization/crosspromo/IShopSquareGame.h"
#include "monetization/crosspromo/UICrossPromoController.h"

namespace App {

/// The game's facts as the shop's cross-promotion square reads them: the studio's review mode, the publisher SDK's
/// start, the pack shop screen, remote configuration, analytics and the shop-shown event of the game's event hub.
/// Main thread.
class ShopSquareGame final : public Halvern::CrossPromo::IShopSquareGame {
public:
    /// Follow the game's shop-shown event until destroyed.
    ShopSquareGame();

    [[nodiscard]] bool ReviewMode() const override;
    [[nodiscard]] bool AdsInitializationStarted() const override;
    [[nodiscard]] bool ShopScreenActive() const override;
    [[nodiscard]] bool GetRemoteSwitch(const std::string& key, bool defaultValue) const override;
    void TrackEvent(const std::string& name, const Halvern::Firebase::AnalyticsParameters& parameters) override;
    [[nodiscard]] Engine::Event<>& ShopShown() override { return shopShown; }

private:
    Engine::Event<> shopShown;
    Engine::Lifetime lifetime;  // last: the hub's handler stops with us
};

/// Build the shop's cross-promotion square into the scene being built: a canvas of its own over the stages and under
/// the main overlay (active from the load, so the square is there before the shop first shows), holding a square
/// image in the bottom left corner with the `UICrossPromoController` on it, wired to a
/// `ShopSquareGame`. Make it the square the binder, the pack shop and the overlay reach
/// (`UpwardHook<ICrossPromoSquare>`). Return the controller.
Halvern::CrossPromo::UICrossPromoController& AddCrossPromoSquare();

}  // namespace App
