#pragma once

#include <vector>

#include "engine/Engine.h"
#include "engine/Ref.h"

namespace Engine {
class Animator;
}

namespace Engine::internal {

/// The animators of one engine run that are enabled on active objects, in enable order, and the animate-phase
/// system that steps them. Only these cost anything per frame.
struct AnimState {
    /// Order of the animator step among the animate-phase systems.
    static constexpr int kAnimateOrder = 0;

    AnimState();
    AnimState(const AnimState&) = delete;
    AnimState& operator=(const AnimState&) = delete;

    std::vector<Ref<Animator>> animators;  // enable order
    SystemId system = 0;
};

/// Return this run's animator state, making it (and its system) on first use; the engine must run.
AnimState& Animators();
/// Return this run's animator state, or null when nothing made it.
AnimState* FindAnimators();

/// Steps the animators; a friend of `Animator`, so the per-frame step stays private.
struct AnimatorStepper {
    /// Step every registered animator that is enabled on an active object by this frame's time.
    static void StepAll();
};

}  // namespace Engine::internal
