#pragma once

#include <functional>
#include <utility>

#include "engine/Debug.h"
#include "game/foundation/internal/EngineReset.h"

namespace Game {

// Upward hooks
// ============
//
// The foundation calls a few objects that libraries above it build (the loading overlay, the shop's shelf, the
// card game's pack selection, the first-trade tutorial). It knows each only by an interface of its own, declared in
// this folder with the line `kUnsetWarning`; the higher library implements the interface and, when it registers,
// sets the finder that returns the current object (none while it does not exist):
//
//     UpwardHook<ILoadingOverlay>::Set([] { return UILevelCompleteScreen::instance.Get(); });
//
// Until a finder is set, `Current` answers none and logs the interface's `kUnsetWarning` once per engine run, so the
// foundation works alone and its tests use stubs. The finder is forgotten when the engine shuts down. Main thread.

/// The finder of the current `Target`, an interface with a `static constexpr const char* kUnsetWarning`.
template <class Target>
class UpwardHook {
public:
    /// Returns the current target, or null when none exists.
    using Finder = std::function<Target*()>;

    UpwardHook() = delete;
    /// Set the finder (an empty one unsets it); it stays until the engine shuts down.
    static void Set(Finder finder) { Shared().finder = std::move(finder); }
    /// Return the current target, or null when there is none or no finder is set (logged once per engine run).
    [[nodiscard]] static Target* Current()
    {
        State& state = Shared();
        if (!state.finder) {
            if (!std::exchange(state.warned, true)) Engine::Debug::LogWarning(Target::kUnsetWarning);
            return nullptr;
        }
        return state.finder();
    }

private:
    struct State {
        Finder finder;
        bool warned = false;
    };
    static State& Shared()
    {
        static State state;
        internal::ResetWithEngine(&state, [] { state = State{}; });
        return state;
    }
};

}  // namespace Game
