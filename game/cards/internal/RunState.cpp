/*
 * Builds the card library's shared state on first use and drops it at engine shutdown, so no
 * reference to it may outlive the run.
 */
#include "game/cards/internal/RunState.h"

#include "engine/Engine.h"

namespace Game::internal {

RunState& State()
{
    static std::optional<RunState> state;
    static bool resetRegistered = false;
    if (!state) state.emplace();
    // State asked for before the engine runs gets no shutdown hook yet; a later call, made while
    // it runs, registers it once.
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
