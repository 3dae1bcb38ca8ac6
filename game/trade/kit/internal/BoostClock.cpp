/*
 * Supplies the boosts' clock, cut to whole seconds, and an addition of seconds that stays within
 * the calendar.
 */
#include "game/trade/kit/internal/BoostClock.h"

#include <cmath>
#include <cstdint>

#include "game/trade/spin/LocalClock.h"

namespace Game::internal {

Engine::DateTime BoostNow()
{
    const std::int64_t ticks = LocalClock::NowTicks();
    return Engine::DateTime::FromTicks(ticks - ticks % LocalClock::kTicksPerSecond, Engine::DateTimeKind::Local);
}

Engine::DateTime AddSecondsSaturated(Engine::DateTime from, double seconds)
{
    // NaN would fail both range tests below and reach llround, whose result for it is unspecified.
    if (std::isnan(seconds)) return from;
    // Past the calendar's whole span either way, the result is an end of the range whatever the start.
    const double span = static_cast<double>(Engine::DateTime::kMaxTicks);
    const double deltaTicks = seconds * static_cast<double>(LocalClock::kTicksPerSecond);
    std::int64_t ticks = 0;
    // Testing as a double before the conversion keeps huge and infinite amounts away from llround.
    if (deltaTicks >= span) {
        ticks = Engine::DateTime::kMaxTicks;
    } else if (deltaTicks <= -span) {
        ticks = 0;
    } else {
        ticks = from.Ticks() + static_cast<std::int64_t>(std::llround(deltaTicks));
    }
    // A moderate amount can still cross an end when the start lies close to it.
    if (ticks < 0) ticks = 0;
    if (ticks > Engine::DateTime::kMaxTicks) ticks = Engine::DateTime::kMaxTicks;
    return Engine::DateTime::FromTicks(ticks, from.Kind());
}

}  // namespace Game::internal
