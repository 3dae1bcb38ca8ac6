#pragma once

#include <string>

#include "engine/Event.h"
#include "framework/core/firebase/AnalyticsParameterValue.h"

namespace Halvern::CrossPromo {

/// The game as the shop's cross-promotion square (`UICrossPromoController`) reads it and reports to it. The game's
/// facts live in layers above this library, so the program hands them over through this interface (the app's
/// adapter reads the studio layer, the publisher SDK and the shop screen); tests give it recording doubles. Main
/// thread.
class IShopSquareGame {
public:
    virtual ~IShopSquareGame() = default;

    /// Return whether the game plays in review mode (the studio's `SDKManager.reviewMode`): no square then.
    [[nodiscard]] virtual bool ReviewMode() const = 0;
    /// Return whether the publisher SDK has begun to initialize its ads (`LxSDK.initializationComplete`).
    [[nodiscard]] virtual bool AdsInitializationStarted() const = 0;
    /// Return whether the pack shop screen exists and its object is active in the scene (`UIShopScreen.instance`).
    [[nodiscard]] virtual bool ShopScreenActive() const = 0;
    /// Return the remote value of `key` read as a boolean, or `defaultValue` when it is absent or does not parse
    /// (`RemoteConfigManager.GetParameter(key, bool)`).
    [[nodiscard]] virtual bool GetRemoteSwitch(const std::string& key, bool defaultValue) const = 0;
    /// Send the analytics event `name` with `parameters` (`AnalyticsManager.TrackEvent`).
    virtual void TrackEvent(const std::string& name, const Firebase::AnalyticsParameters& parameters) = 0;
    /// Return the event raised each time the shop stage starts (`GameEvents.onShopShown`).
    [[nodiscard]] virtual ::Engine::Event<>& ShopShown() = 0;
};

}  // namespace Halvern::CrossPromo
