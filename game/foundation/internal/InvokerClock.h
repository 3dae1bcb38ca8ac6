#pragma once

#include <functional>

namespace Game::internal {

/// Real seconds since start-up as the scheduler reads them: the engine's real clock, unless a test has installed
/// a source of its own (the virtual clock stands still within a frame, so only a source can make an action take
/// time). Main thread.
[[nodiscard]] double InvokerRealTime();

/// Read real time from `source` from now on, until the engine shuts down; an empty function goes back to the
/// engine's clock.
void SetInvokerRealTimeSource(std::function<double()> source);

}  // namespace Game::internal
