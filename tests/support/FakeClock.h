#pragma once

#include <atomic>
#include <cstdint>

#include "engine/IClockSource.h"
#include "engine/runtime/DateTime.h"
#include "engine/runtime/TimeSpan.h"

namespace Engine {

/// A wall-clock source for tests: time stands still until the test sets or advances it.
///
/// Install with `Clock::SetSource(clock)` and undo with `Clock::ResetSource()`. The local offset is fixed (no
/// daylight saving). Thread-safe, so code under test may read it from a worker thread.
class FakeClock final : public IClockSource {
public:
    /// Construct standing at 2026-01-01 00:00:00 UTC with a zero local offset.
    FakeClock();
    /// Construct standing at `utc` (its ticks are taken as UTC) with the given local offset.
    explicit FakeClock(DateTime utc, TimeSpan localOffset = TimeSpan::Zero);

    /// Stand at a UTC moment (its ticks are taken as UTC whatever the kind).
    void SetUtc(DateTime utc);
    /// Stand at the moment whose local time is `local` under the current offset.
    void Set(DateTime local);
    /// Change the local offset; the UTC time stays.
    void SetLocalOffset(TimeSpan offset);
    /// Move time forward (or back, for a negative span).
    void Advance(TimeSpan span);

    /// Return the UTC ticks the clock stands at.
    std::int64_t UtcTicks() override;
    /// Return the fixed offset, whatever the moment.
    std::int64_t LocalOffsetTicks(std::int64_t utcTicks) override;

private:
    std::atomic<std::int64_t> utcTicks;
    std::atomic<std::int64_t> offsetTicks;
};

}  // namespace Engine
