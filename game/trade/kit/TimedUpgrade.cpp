/*
 * Derives the time left of a boost from its end text, parsed anew at each call, and the shared
 * boost clock.
 */
#include "game/trade/kit/TimedUpgrade.h"

#include <cstdint>
#include <optional>

#include "engine/runtime/TimeSpan.h"
#include "game/trade/kit/internal/BoostClock.h"
#include "game/trade/spin/LocalClock.h"

namespace Game {

Engine::DateTime TimedUpgrade::GetEndTime() const
{
    const std::optional<Engine::DateTime> parsed = LocalClock::ParseDate(endTime);
    return parsed ? *parsed : Engine::DateTime::MinValue;
}

double TimedUpgrade::GetSecondsLeft() const
{
    return (GetEndTime() - internal::BoostNow()).TotalSeconds();
}

std::string TimedUpgrade::GetTimeLeftString() const
{
    const Engine::TimeSpan left = GetEndTime() - internal::BoostNow();
    if (left.Ticks() <= 0) return "0:00";
    // `Seconds` is the 0 to 59 part, padded by hand: 245 seconds left give 4 and 5, hence "4:05".
    const int seconds = left.Seconds();
    return std::to_string(left.Minutes()) + (seconds < 10 ? ":0" : ":") + std::to_string(seconds);
}

}  // namespace Game
