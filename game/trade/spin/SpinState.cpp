/*
 * Holds the wheel's free-spin state in two stores: the next spin time and the rewarded-video mark
 * go through PlayerPrefs, while the flags and the event live in one `SpinRun` object. The time is
 * kept as text holding local clock ticks, and the wait is computed from it on demand.
 */
#include "game/trade/spin/SpinState.h"

#include <limits>
#include <optional>

#include "engine/PlayerPrefs.h"
#include "engine/runtime/NumberText.h"
#include "game/trade/internal/RunScoped.h"
#include "game/trade/spin/LocalClock.h"

namespace Game {

namespace {

struct SpinRun {
    bool spinIsFree = false;
    bool freeSpinComplete = false;
    MulticastEvent<> onWheelSpinBecameFree{[] {}};
};

SpinRun& Run()
{
    return internal::RunScoped<SpinRun>();
}

}  // namespace

std::string SpinState::nextSpinTime()
{
    return Engine::PlayerPrefs::GetString(kNextSpinKey, "0");
}

void SpinState::SetNextSpinTime(const std::string& ticksText)
{
    Engine::PlayerPrefs::SetString(kNextSpinKey, ticksText);
}

std::int64_t SpinState::NextSpinTicks()
{
    // A missing or unreadable time becomes 0, far in the past, so the free spin counts as due.
    return Engine::NumberText::TryParseInt64(nextSpinTime()).value_or(0);
}

std::int64_t SpinState::TicksUntilFreeSpin()
{
    using Limits = std::numeric_limits<std::int64_t>;
    const std::int64_t next = NextSpinTicks();
    const std::int64_t now = LocalClock::NowTicks();
    // A stored text may hold any 64-bit count; the difference saturates rather than wrap.
    std::int64_t remaining = 0;
    // Overflow needs operands of opposite sign, so the sign of `next` tells the direction. The
    // lowest 64-bit value minus a positive `now` would wrap to a long wait; it becomes the minimum
    // instead.
    if (__builtin_sub_overflow(next, now, &remaining)) return next < 0 ? Limits::min() : Limits::max();
    return remaining;
}

bool& SpinState::spinIsFree()
{
    return Run().spinIsFree;
}

bool& SpinState::freeSpinComplete()
{
    return Run().freeSpinComplete;
}

bool SpinState::hasRewardedBeenWatched()
{
    return Engine::PlayerPrefs::GetInt(kRewardedWatchedKey, 0) == 1;
}

void SpinState::SetRewardedWatched(bool watched)
{
    Engine::PlayerPrefs::SetInt(kRewardedWatchedKey, watched ? 1 : 0);
}

MulticastEvent<>& SpinState::OnWheelSpinBecameFree()
{
    return Run().onWheelSpinBecameFree;
}

// Takes the moment of the next free spin, not a delay.
void SpinState::MarkFreeSpinUsed(std::int64_t nextTicks)
{
    SetNextSpinTime(std::to_string(nextTicks));
    spinIsFree() = false;
}

}  // namespace Game
