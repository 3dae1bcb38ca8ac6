#pragma once

#include <cstdint>
#include <memory>

#include "engine/IClockSource.h"
#include "engine/runtime/DateTime.h"

namespace Engine {

/// The wall clock: the device's date and time, as opposed to the frame clock (`Time`).
///
/// It reads an injectable `IClockSource`; by default the system's, which takes UTC from the system clock and the
/// local offset from the system time zone (daylight saving included). Tests install a fake source to move time
/// at will. Game code that stores times in preferences uses local ticks (`LocalTicks`). Thread-safe: the source
/// can be read from any thread and swapped while others read.
class Clock {
public:
    Clock() = delete;

    /// Return the current UTC time (kind Utc).
    [[nodiscard]] static DateTime NowUtc();
    /// Return the current local time (kind Local).
    [[nodiscard]] static DateTime NowLocal();
    /// Return the ticks of the current local time.
    [[nodiscard]] static std::int64_t LocalTicks();

    /// Read the time from `source` from now on; null goes back to the system source.
    static void SetSource(std::shared_ptr<IClockSource> source);
    /// Go back to the system source.
    static void ResetSource();
};

}  // namespace Engine
