#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/InstanceSlot.h"
#include "engine/Ref.h"

namespace Game {

class Upgrade;

/// The kit's list of upgrades (see LevelManager.h): refreshes them together and picks the one upgrade whose button
/// offers a rewarded video instead of its price. Main thread.
class UpgradeManager final : public Engine::Behaviour {
public:
    /// The manager while its object lives; set when it is created.
    static inline Engine::InstanceSlot<UpgradeManager> instance;

    std::vector<Engine::Ref<Upgrade>> upgrades;  ///< Scene data; `AutoFill` sets it up.

    /// Refresh every upgrade.
    void Refresh();
    /// Withdraw every offer; reset the heat of each upgrade (affordable: 0, else one more, from 0 for a
    /// non-negative heat); count each affordable upgrade's bubble ("bubble." + id + ".affordable" + 1, else 0);
    /// then offer the video on the first upgrade of the highest heat that is 0 or more (ties keep list order).
    void ProcessRVLogic();
    /// Make the list every `Upgrade` on the manager's object and below it, in hierarchy order.
    void AutoFill();

protected:
    /// Publish the instance.
    void Awake() override;
};

}  // namespace Game
