#pragma once

#include <optional>

#include "engine/Engine.h"

namespace Game::internal {

// Return the `State` of the running engine: made at first use, dropped when the engine shuts down, so the static
// state of the trade library (events, flags, lists of live objects) starts clean with every engine run. Main thread.
template <class State>
State& RunScoped()
{
    static std::optional<State> state;
    static bool resetRegistered = false;
    if (!state) state.emplace();
    if (!resetRegistered && Engine::IsRunning()) {
        resetRegistered = true;
        Engine::OnShutdown([] {
            state.reset();
            resetRegistered = false;
        });
    }
    return *state;
}

}  // namespace Game::internal
