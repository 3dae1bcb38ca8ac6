#pragma once

#include <string>

#include "engine/runtime/DateTime.h"
#include "game/foundation/events/MulticastEvent.h"

namespace Game {

/// One time-limited boost of the kit (see LevelManager.h and `TimedUpgrades`): running until `endTime`, a local
/// date-time in the economy's fixed text "MM/dd/yyyy HH:mm:ss" (`LocalClock::FormatDate`). A text that does not
/// parse reads as the minimum date, so the boost reads as expired. Times are taken to the whole second, the stored
/// precision. Main thread.
struct TimedUpgrade {
    std::string id;
    std::string endTime;    ///< The local end, to the second.
    double maxSeconds = 0;  ///< The most time an extension may leave; 0: no cap.

    /// Raised when the boost is found expired and removed from the store; starts with an empty handler.
    MulticastEvent<> onExpire{[] {}};
    /// Raised when the boost is added, extended or loaded; starts with an empty handler.
    MulticastEvent<> onValueChanged{[] {}};

    /// Return the end as a local date-time; the minimum date for a text that does not parse.
    [[nodiscard]] Engine::DateTime GetEndTime() const;
    /// Return the seconds from now to the end: negative once expired.
    [[nodiscard]] double GetSecondsLeft() const;
    /// Return the minutes and seconds parts of the time left as "m:ss" ("4:59"); whole hours are not shown, so
    /// 1 h 5 min reads "5:00". An expired boost reads "0:00".
    [[nodiscard]] std::string GetTimeLeftString() const;
};

}  // namespace Game
