#pragma once

#include <cstdint>
#include <string>

#include "game/foundation/events/MulticastEvent.h"

namespace Game {

// The free wheel spin
// ===================
//
// One free spin of the fortune wheel comes every few hours. Its state is shared by the main overlay, which counts
// down to it and announces it, and the wheel, which claims it and offers one extra spin for a watched video:
//
//   "next_spin"                   the time of the next free spin, local ticks as decimal text; the only write path
//                                 is `SetNextSpinTime` (`UIHUD.nextSpinTime`), and `MarkFreeSpinUsed` for a claim
//   `spinIsFree`                  the free spin is due now (set by the overlay's countdown)
//   `freeSpinComplete`            the free spin of this cooldown was used (set while the countdown runs)
//   "spinScreen.rewardedWatched"  the extra spin of this cooldown was used (`hasRewardedBeenWatched`)
//   `OnWheelSpinBecameFree`       raised once each time the countdown reaches zero
//
// A missing, empty or unparsable "next_spin" reads as 0, the minimum date, so the spin is free at once. The flags
// and the event live in memory for one engine run; subscribers bind to their owner (`Connect(owner, fn)`). Main
// thread.

/// The shared state of the fortune wheel's free spin.
class SpinState {
public:
    static constexpr const char* kNextSpinKey = "next_spin";                          ///< Preference of the free spin.
    static constexpr const char* kRewardedWatchedKey = "spinScreen.rewardedWatched";  ///< Int, 1: extra spin used.

    SpinState() = delete;

    /// Return the stored "next_spin" text, "0" when the key is missing.
    [[nodiscard]] static std::string nextSpinTime();
    /// Store `ticksText` as "next_spin".
    static void SetNextSpinTime(const std::string& ticksText);
    /// Return "next_spin" as local ticks: 0 when missing, empty or not a 64-bit integer.
    [[nodiscard]] static std::int64_t NextSpinTicks();
    /// Return the ticks from the present local time to the free spin (negative once it is due), saturated at the
    /// 64-bit range.
    [[nodiscard]] static std::int64_t TicksUntilFreeSpin();

    /// Return whether the free spin is available now (the wheel reads it).
    [[nodiscard]] static bool& spinIsFree();
    /// Return whether the free spin of the current cooldown has been used.
    [[nodiscard]] static bool& freeSpinComplete();
    /// Return whether the extra spin of this cooldown was used: "spinScreen.rewardedWatched" holds 1.
    [[nodiscard]] static bool hasRewardedBeenWatched();
    /// Store "spinScreen.rewardedWatched" as 1 (true) or 0.
    static void SetRewardedWatched(bool watched);
    /// Raised once when the countdown reaches zero; starts with an empty handler.
    [[nodiscard]] static MulticastEvent<>& OnWheelSpinBecameFree();

    /// Claim the free spin: store `nextTicks` as "next_spin" and clear `spinIsFree` in the same call, so the spin
    /// cannot be taken twice before the countdown sees the new time.
    static void MarkFreeSpinUsed(std::int64_t nextTicks);
};

}  // namespace Game
