/*
 * Reads time through one replaceable function, falling back to the engine's clock while that
 * function is empty.
 */
#include "game/foundation/internal/InvokerClock.h"

#include <utility>

#include "engine/Time.h"
#include "game/foundation/internal/EngineReset.h"

namespace Game::internal {

namespace {

std::function<double()>& Source()
{
    static std::function<double()> source;
    return source;
}

}  // namespace

double InvokerRealTime()
{
    const std::function<double()>& source = Source();
    return source ? source() : Engine::Time::realtimeSinceStartup();
}

void SetInvokerRealTimeSource(std::function<double()> source)
{
    Source() = std::move(source);
    // The static's fixed address is the key, so repeated installs share one reset per engine run.
    ResetWithEngine(&Source(), [] { Source() = nullptr; });
}

}  // namespace Game::internal
