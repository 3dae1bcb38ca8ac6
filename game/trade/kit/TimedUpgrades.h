#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/foundation/events/MulticastEvent.h"
#include "game/trade/kit/TimedUpgrade.h"

namespace Game {

/// The kit's store of time-limited boosts (see LevelManager.h), kept across runs in the preference
/// "TimedUpgrades" as {"data":[{"id":..,"endTime":..,"maxSeconds":..}, ...]}.
///
/// The store is made at its first use in an engine run: it loads the saved boosts, clears the expired ones (raising
/// their `onExpire`), and raises `onValueChanged` of every boost left. `onUpgradeChanged` starts with a handler that
/// raises the given boost's `onValueChanged`. A stored text that is not such JSON logs one error and loads no boost;
/// it stays in the store until the next `Save`. Boosts are shared: a holder keeps a removed boost readable.
/// Main thread.
class TimedUpgrades {
public:
    /// The preference of the stored boosts.
    static constexpr const char* kKey = "TimedUpgrades";

    TimedUpgrades() = delete;

    /// Return the boosts, in the order they were first added.
    [[nodiscard]] static const std::vector<std::shared_ptr<TimedUpgrade>>& list();
    /// Raised with the boost added or extended, or with none after expired boosts were removed.
    [[nodiscard]] static MulticastEvent<const std::shared_ptr<TimedUpgrade>&>& onUpgradeChanged();

    /// Replace the list by the stored boosts (none when nothing is stored).
    static void Load();
    /// Store the list.
    static void Save();
    /// Raise `onExpire` of every boost whose time is up, remove those and, when any was removed, raise
    /// `onUpgradeChanged` with none. The removal is not saved by itself.
    static void ClearExpired();
    /// Add `seconds` to the boost `id`, or start it for `seconds` with cap `maxSeconds`; return it.
    ///
    /// An existing boost keeps its own cap: with a cap, an extension never leaves more than the cap, and one at the
    /// cap changes nothing. It extends from its end or from now, whichever is later, so a boost that expired but was
    /// not yet cleared restarts now. In every case `onUpgradeChanged` is raised with the boost and the list saved.
    static std::shared_ptr<TimedUpgrade> Add(const std::string& id, double seconds, double maxSeconds);
    /// Return the boost `id`, or null.
    [[nodiscard]] static std::shared_ptr<TimedUpgrade> Get(const std::string& id);
};

}  // namespace Game
