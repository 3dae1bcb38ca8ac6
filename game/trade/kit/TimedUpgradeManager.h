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

/// The offer of one time-limited boost of the kit (see LevelManager.h and `TimedUpgrades`): `ActivateUpgrade`
/// (bound to its button) starts or extends the boost, the active part shows while it runs with the time left,
/// refreshed about once a second of game time, and the offer returns when it expires. It follows only the boost it
/// holds, for as long as it lives. Main thread.
class TimedUpgradeManager final : public Engine::Behaviour {
public:
    std::string upgradeID;                             ///< The boost offered.
    double seconds = 300;                              ///< Wall-clock seconds added per activation.
    double maxSeconds = 600;                           ///< The cap of a new boost, in seconds; 0: none.
    Engine::Ref<Engine::GameObject> upgradeAvailable;  ///< Shown while the boost can be bought.
    Engine::Ref<Engine::GameObject> upgradeActive;     ///< Shown while the boost runs.
    Engine::Ref<Engine::Text> activeTimer;             ///< The time left.
    std::shared_ptr<TimedUpgrade> upgrade;             ///< The boost followed, or none.
    float lastTick = 0;                                ///< Game time of the last refresh.

    /// Add `seconds` to the boost (capped) and show it running.
    void ActivateUpgrade();
    /// Hide the offer and show the active part.
    void OnStarted();
    /// Show the offer and hide the active part.
    void OnExpired();

protected:
    /// Follow the stored boost of `upgradeID`, when there is one.
    void Start() override;
    /// Once more than a second of game time has passed: refresh the time left and clear the expired boosts.
    void Update() override;

private:
    void Follow(std::shared_ptr<TimedUpgrade> boost);
    void ShowTimeLeft();

    EventSubscription expired;  // bound to *this; moved to each boost followed
};

}  // namespace Game
