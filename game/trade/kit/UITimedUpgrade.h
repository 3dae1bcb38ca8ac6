#pragma once

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "game/foundation/events/MulticastEvent.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace Game {

struct TimedUpgrade;

/// A display of one time-limited boost of the kit (see LevelManager.h and `TimedUpgrades`): the time left, and the
/// offer shown, refreshed whenever the boost changes or expires. It follows the boost it found when it started, for
/// as long as it lives. Main thread.
class UITimedUpgrade final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::GameObject> offerBoostObject;   ///< Shown while no boost runs.
    Engine::Ref<Engine::GameObject> activeBoostObject;  ///< Shown while the boost runs.
    Engine::Ref<Engine::Text> timeLeft;                 ///< The time left; empty without a boost.
    std::string upgradeID = "test";                     ///< The boost shown.
    std::shared_ptr<TimedUpgrade> upgrade;              ///< The boost found, or none.

    /// Take the first stored boost of `upgradeID` and refresh on its changes and its expiry; without one nothing
    /// is followed.
    void FindUpgrade();
    /// Show the time left (empty without a boost), and the active part while the boost runs, else the offer.
    void Refresh();

protected:
    /// Find the boost.
    void Start() override;

private:
    EventSubscription valueChanged;  // bound to *this; replaced by a second `FindUpgrade`
    EventSubscription expired;
};

}  // namespace Game
