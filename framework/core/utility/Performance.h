#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace Halvern::Utility {

/// Named execution timers for development logs: start a key, end it, and the elapsed time is logged in seconds and
/// in frames of 60 a second. Times come from the wall clock (`Engine::Clock`), so tests can move them. Main thread.
class Performance {
public:
    Performance() = delete;

    /// Start measuring `key`; a key already measured logs "The key <key> already is measured. ignoring".
    static void StartExecution(const std::string& key);
    /// Stop measuring `key` and log "Execution of <key> ended. Measured time: <seconds>. Approx: <frames> 60FPS
    /// frames"; a key not measured logs "The key <key> already not being currently measured. ignoring".
    static void EndExecution(const std::string& key);
    /// Return the keys being measured with their start times (ticks of 100 ns, UTC).
    [[nodiscard]] static const std::map<std::string, std::int64_t>& RegisteredExecutions();
};

}  // namespace Halvern::Utility
