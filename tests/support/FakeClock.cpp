/*
 * Holds a UTC time and a local offset, both as tick counts in atomics, and changes them only on
 * request. Local time is not stored but follows from the two.
 */
#include "tests/support/FakeClock.h"

namespace Engine {

FakeClock::FakeClock() : FakeClock(DateTime(2026, 1, 1, DateTimeKind::Utc)) {}

FakeClock::FakeClock(DateTime utc, TimeSpan localOffset) : utcTicks(utc.Ticks()), offsetTicks(localOffset.Ticks()) {}

void FakeClock::SetUtc(DateTime utc)
{
    utcTicks = utc.Ticks();
}

void FakeClock::Set(DateTime local)
{
    // Local time is UTC plus offset: with an offset of two hours, 12:00 local is stored as 10:00.
    utcTicks = local.Ticks() - offsetTicks.load();
}

void FakeClock::SetLocalOffset(TimeSpan offset)
{
    offsetTicks = offset.Ticks();
}

void FakeClock::Advance(TimeSpan span)
{
    utcTicks.fetch_add(span.Ticks());
}

std::int64_t FakeClock::UtcTicks()
{
    return utcTicks.load();
}

std::int64_t FakeClock::LocalOffsetTicks(std::int64_t)
{
    return offsetTicks.load();
}

}  // namespace Engine
