/*
 * Turns a clip's named events into calls on one target object, looked up through its handle at
 * each event, so a target that is gone by then is passed over.
 */
#include "game/foundation/animation/AnimCallbacks.h"

#include "engine/Engine.h"
#include "engine/anim/AnimationEventTable.h"

namespace Game {

void AnimCallbacks::Awake()
{
    // Fills in only an unset target, so one named before this runs is kept.
    if (!referenceObject) referenceObject = gameObject();
    anim = GetComponent<Engine::Animator>();
}

void AnimCallbacks::DisableObject()
{
    if (Engine::GameObject* target = referenceObject.Get()) target->SetActive(false);
}

void AnimCallbacks::EnableObject()
{
    if (Engine::GameObject* target = referenceObject.Get()) target->SetActive(true);
}

void AnimCallbacks::DestroyObject()
{
    if (Engine::GameObject* target = referenceObject.Get()) Engine::Destroy(*target);
}

bool AnimCallbacks::OnAnimationEvent(const Engine::AnimationEvent& animationEvent)
{
    // Built at the first event and shared by all instances, hence the object passed to `Dispatch`.
    static const Engine::AnimationEventTable<AnimCallbacks> table{
        {"DisableObject", &AnimCallbacks::DisableObject},
        {"EnableObject", &AnimCallbacks::EnableObject},
        {"DestroyObject", &AnimCallbacks::DestroyObject},
    };
    return table.Dispatch(*this, animationEvent);
}

}  // namespace Game
