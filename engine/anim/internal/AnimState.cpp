/*
 * Keeps one animator list per engine run and steps it from a system that the list's constructor
 * registers. The step looks the list up without making it, so it does nothing when there is none.
 */
#include "engine/anim/internal/AnimState.h"

#include "engine/FramePhase.h"
#include "engine/anim/Animator.h"
#include "engine/world/internal/RunState.h"

namespace Engine::internal {

namespace {

RunState<AnimState>& Slot()
{
    static RunState<AnimState> slot;
    return slot;
}

}  // namespace

AnimState::AnimState()
    : system(AddSystem(
          FramePhase::Animate, [] { AnimatorStepper::StepAll(); }, kAnimateOrder))
{
}

AnimState& Animators()
{
    return Slot().Get();
}

AnimState* FindAnimators()
{
    return Slot().Find();
}

void AnimatorStepper::StepAll()
{
    AnimState* state = FindAnimators();
    if (state == nullptr) return;
    const std::vector<Ref<Animator>> animators = state->animators;  // handlers may enable or disable animators
    for (const Ref<Animator>& entry : animators) {
        Animator* animator = entry.Get();
        // Checked just before each step, so an animator that an earlier handler disabled is
        // skipped this frame.
        if (animator != nullptr && animator->isActiveAndEnabled()) animator->StepFrame();
    }
}

}  // namespace Engine::internal
