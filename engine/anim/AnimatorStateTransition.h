#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimatorCondition.h"

namespace Engine {

/// A way out of a state (or out of any state) into `destinationState`: taken at the first step where every
/// condition holds and, with `hasExitTime`, the source has reached `exitTime`. The destination then fades in over
/// `duration` and starts at `offset`. A transition with neither a condition nor an exit time is never taken.
///
/// Taking a transition turns off the triggers its conditions test. While a fade runs, no other transition of the
/// layer is taken (`Play` and `CrossFade` still interrupt it).
struct AnimatorStateTransition {
    std::string destinationState;               ///< Name of the state it leads to, in the same layer.
    std::vector<AnimatorCondition> conditions;  ///< All must hold.
    bool hasExitTime = false;                   ///< Whether the source must have played to `exitTime` first.
    /// Normalized source time at which the transition may start. Below 1 on a looping source: at that point of
    /// each loop (conditions met later in a loop wait for the next one); otherwise from the time the source passes
    /// it, for as long as it plays.
    float exitTime = 1;
    bool hasFixedDuration = true;     ///< `duration` in seconds of animator time (else a fraction of the source).
    float duration = 0;               ///< Length of the fade; 0 switches within the step.
    float offset = 0;                 ///< Normalized time at which the destination starts.
    bool canTransitionToSelf = true;  ///< For any-state transitions: whether it may restart the current state.

    /// Add a condition (the original's argument order: mode, threshold, parameter) and return this transition.
    AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, float threshold, std::string parameter);
    /// Require the source to reach `normalizedExitTime` and return this transition.
    AnimatorStateTransition& WithExitTime(float normalizedExitTime);
    /// Fade over `seconds` of animator time and return this transition.
    AnimatorStateTransition& WithDuration(float seconds);
    /// Fade over a fraction of the source state's length and return this transition.
    AnimatorStateTransition& WithNormalizedDuration(float fraction);
    /// Start the destination at `normalizedTime` and return this transition.
    AnimatorStateTransition& WithOffset(float normalizedTime);
};

}  // namespace Engine
