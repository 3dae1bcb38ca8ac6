/*
 * Turns an animation event into a call of the relay's matching method through a lookup table.
 */
#include "game/cards/binder/BinderAnimationEventRelay.h"

#include "engine/anim/AnimationEventTable.h"

namespace Game {

bool BinderAnimationEventRelay::OnAnimationEvent(const Engine::AnimationEvent& animationEvent)
{
    // Static, so it is built once at the first event and shared by the relays; the target is
    // passed to `Dispatch`.
    static const Engine::AnimationEventTable<BinderAnimationEventRelay> table{
        {"OnEvent1", &BinderAnimationEventRelay::OnEvent1}, {"OnEvent2", &BinderAnimationEventRelay::OnEvent2},
        {"OnEvent3", &BinderAnimationEventRelay::OnEvent3}, {"OnEvent4", &BinderAnimationEventRelay::OnEvent4},
        {"OnEvent5", &BinderAnimationEventRelay::OnEvent5}, {"OnEvent6", &BinderAnimationEventRelay::OnEvent6}};
    return table.Dispatch(*this, animationEvent);
}

}  // namespace Game
