/*
 * Remembers which keys have a reset pending, so each gets one shutdown callback per engine run.
 */
#include "game/foundation/internal/EngineReset.h"

#include <set>
#include <utility>

#include "engine/Engine.h"

namespace Game::internal {

namespace {

std::set<const void*>& Registered()
{
    static std::set<const void*> keys;
    return keys;
}

}  // namespace

void ResetWithEngine(const void* key, std::function<void()> reset)
{
    if (!Engine::IsRunning() || !Registered().insert(key).second) return;
    Engine::OnShutdown([key, reset = std::move(reset)] {
        reset();
        // Frees the key so that the next engine run can register it again.
        Registered().erase(key);
    });
}

}  // namespace Game::internal
