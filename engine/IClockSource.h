#pragma once

#include <cstdint>

namespace Engine {

/// Where the wall clock reads the time: the system clock in the app, a fake in tests.
///
/// Implementations may be called from any thread at once and must be thread-safe.
class IClockSource {
public:
    virtual ~IClockSource();

    /// Return the current UTC time in ticks of 100 ns since 0001-01-01 00:00:00.
    virtual std::int64_t UtcTicks() = 0;
    /// Return the local zone's offset from UTC at the moment `utcTicks`, in ticks (positive east of Greenwich).
    virtual std::int64_t LocalOffsetTicks(std::int64_t utcTicks) = 0;
};

}  // namespace Engine
