#pragma once

#include "engine/runtime/DateTime.h"

namespace Game::internal {

/// Return the present local time to the whole second: the precision a boost's end is stored with, so the time left
/// of a boost just set is exactly what was added.
[[nodiscard]] Engine::DateTime BoostNow();

/// Return `from` moved by `seconds`, held within the calendar's range (a huge or invalid amount saturates).
[[nodiscard]] Engine::DateTime AddSecondsSaturated(Engine::DateTime from, double seconds);

}  // namespace Game::internal
