#pragma once

#include <memory>
#include <utility>

#include "engine/Engine.h"

namespace Engine::internal {

/// State of one engine subsystem that lives for one engine run: made on first use while the engine runs, and
/// dropped by the engine's shutdown hooks, so a test engine always starts from the defaults.
///
/// Declare one as a function-local static. `Get` needs a running engine (it throws `std::logic_error` otherwise);
/// `Find` never creates, for paths that also run while the engine shuts down.
template <class T>
class RunState {
public:
    /// Return the state, making it (and registering its reset) on first use in this run.
    T& Get()
    {
        if (!state) {
            OnShutdown([this] { state.reset(); });
            state = std::make_unique<T>();
        }
        return *state;
    }
    /// Return the state, or null when nothing made it in this run.
    [[nodiscard]] T* Find() const { return state.get(); }

private:
    std::unique_ptr<T> state;
};

}  // namespace Engine::internal
