/*
 * Passes show and hide requests to a shop screen that a replaceable finder looks up anew for each
 * request, so no pointer to a screen is kept between calls.
 */
#include "game/foundation/screens/ShopScreenHook.h"

#include <utility>

#include "engine/Debug.h"
#include "game/foundation/internal/EngineReset.h"

namespace Game {

ShopScreenHook::State& ShopScreenHook::Shared()
{
    static State state;
    internal::ResetWithEngine(&state, [] { state = State{}; });
    return state;
}

void ShopScreenHook::Set(Finder finder)
{
    Shared().finder = std::move(finder);
}

ShopScreenHook::Toggles* ShopScreenHook::Current()
{
    State& state = Shared();
    if (!state.finder) {
        // The exchange sets the mark while testing it, so later calls stay silent.
        if (!std::exchange(state.warned, true)) Engine::Debug::LogWarning(kUnsetWarning);
        return nullptr;
    }
    return state.finder();
}

void ShopScreenHook::ShowControls(bool show)
{
    if (Toggles* shop = Current()) {
        shop->ShowButtons(show);
        shop->ShowOverlayCam(show);
    }
}

}  // namespace Game
