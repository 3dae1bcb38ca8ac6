/*
 * Turns the overlay animator's part events into SetActive calls on the objects listed for the
 * event's flag.
 */
#include "game/trade/overlay/OverlayParts.h"

#include "game/trade/overlay/OverlayAnimator.h"

namespace Game {

bool OverlayParts::OnAnimationEvent(const Engine::AnimationEvent& animationEvent)
{
    const bool shown = animationEvent.functionName == OverlayAnimator::kShownEvent;
    // Other events are reported as not handled; these two count as handled even when no part
    // matches.
    if (!shown && animationEvent.functionName != OverlayAnimator::kHiddenEvent) return false;
    for (const Part& part : parts) {
        if (part.flag != animationEvent.stringParameter) continue;
        if (Engine::GameObject* object = part.target.Get()) object->SetActive(shown);
    }
    return true;
}

}  // namespace Game
