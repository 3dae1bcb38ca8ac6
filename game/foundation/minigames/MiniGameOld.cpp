/*
 * Turns a game's calls into events: the immediate sends raise them directly, and both delayed
 * forms share one coroutine that ends in those same sends, so a late result behaves like an
 * immediate one.
 */
#include "game/foundation/minigames/MiniGameOld.h"

#include <utility>

namespace Game {

void MiniGameOld::SendProgress(const EventContext& context)
{
    onProgress.Raise(context);
}

void MiniGameOld::SendComplete(const EventContext& context)
{
    // Set before the raise, so a handler that asks `isGameFinished()` already gets true.
    finished = true;
    onComplete.Raise(context);
}

void MiniGameOld::SendFail(const EventContext& context)
{
    finished = true;
    onFail.Raise(context);
}

void MiniGameOld::SendCompleteDelayed(double delaySeconds, EventContext context)
{
    StartRoutine(SendDelayed(this, delaySeconds, std::move(context), true));
}

void MiniGameOld::SendFailDelayed(double delaySeconds, EventContext context)
{
    StartRoutine(SendDelayed(this, delaySeconds, std::move(context), false));
}

Engine::Routine MiniGameOld::SendDelayed(Engine::Ref<MiniGameOld> game, double delaySeconds, EventContext context,
                                         bool complete)
{
    co_await Engine::WaitForSecondsRealtime{delaySeconds};
    // Resolved only after the wait, since the game may be gone by then.
    MiniGameOld* alive = game.Get();
    if (alive == nullptr) co_return;
    if (complete) {
        alive->SendComplete(context);
    } else {
        alive->SendFail(context);
    }
}

}  // namespace Game
