#pragma once

#include <functional>

namespace Game::internal {

/// Run `reset` when the running engine shuts down, so static state of the game (events of static classes,
/// singletons, test seams) starts clean with the next engine. Registers once per engine run for each `key` (the
/// address of the state it resets), however often it is called; nothing when no engine runs. Main thread.
void ResetWithEngine(const void* key, std::function<void()> reset);

}  // namespace Game::internal
