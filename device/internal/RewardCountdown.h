#pragma once

#include <cmath>
#include <string>

namespace Device::internal {

/// The line a simulated rewarded ad shows while it counts down: the whole seconds left, rounded up, then that the
/// reward is earned. The desktop's mediated and web-view ads read the same, so the player sees one kind of ad.
inline std::string RewardCountdownLine(double remainingSeconds)
{
    if (remainingSeconds <= 0.0) return "Reward earned";
    return "Reward in " + std::to_string(static_cast<int>(std::ceil(remainingSeconds)));
}

}  // namespace Device::internal
