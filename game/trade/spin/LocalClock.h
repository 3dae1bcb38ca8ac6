#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/runtime/DateTime.h"

namespace Game {

/// The device's local date and time as the economy stores it: the free spin's time as ticks, the daily rewards'
/// and timed boosts' dates as one fixed invariant text.
///
/// It reads the engine's wall clock (`Engine::Clock`), whose source is injectable: tests install a fake source
/// (`Engine::FakeClock`) with `Engine::Clock::SetSource`. Nothing here reads the device culture. Thread-safe, as the
/// wall clock is.
class LocalClock {
public:
    /// Ticks (100 ns) in one second.
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;

    LocalClock() = delete;

    /// Return the present local date-time (kind Local).
    [[nodiscard]] static Engine::DateTime Now();
    /// Return the present local time in ticks of 100 ns since 0001-01-01 00:00:00.
    [[nodiscard]] static std::int64_t NowTicks();

    /// Return `time` as "MM/dd/yyyy HH:mm:ss" (24-hour clock; fractions of a second are dropped).
    [[nodiscard]] static std::string FormatDate(Engine::DateTime time);
    /// Parse exactly the text `FormatDate` writes, as a local date-time; none for any other text, such as another
    /// layout, missing leading zeros, surrounding spaces or a day the calendar lacks (02/30, hour 24).
    [[nodiscard]] static std::optional<Engine::DateTime> ParseDate(std::string_view text);
};

}  // namespace Game
