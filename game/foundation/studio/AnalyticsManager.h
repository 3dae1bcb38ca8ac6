#pragma once

#include <optional>
#include <string>

#include "framework/core/firebase/AnalyticsParameterValue.h"

namespace DroskAnalytics {

/// The game's analytics front: sends an event to the framework's analytics service (`IFirebaseService`, reached
/// through `Halvern::Core::GetService`) and, for an event without parameters, also to the social SDK once that is
/// initialized. Without a service the event is dropped with one error line. Main thread.
class AnalyticsManager {
public:
    AnalyticsManager() = delete;

    /// Send the event `name`, with `parameters` when present.
    static void TrackEvent(const std::string& name,
                           const std::optional<Halvern::Firebase::AnalyticsParameters>& parameters = std::nullopt);
};

}  // namespace DroskAnalytics
