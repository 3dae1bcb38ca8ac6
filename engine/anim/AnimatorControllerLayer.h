#pragma once

#include <deque>
#include <string>

#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorStateTransition.h"

namespace Engine {

/// One layer of a controller: its own states, one of which plays at a time, blended over the layers below with
/// the layer's weight.
struct AnimatorControllerLayer {
    std::string name;         ///< Layer name; the first layer is "Base Layer".
    float defaultWeight = 0;  ///< Weight an animator starts with (the base layer always weighs 1).
    bool iKPass = false;      ///< Whether the animator calls `IAnimatorIKHandler::OnAnimatorIK` for this layer.
    int defaultState = -1;    ///< Index of the state entered at start; the first state added, or none.
    std::deque<AnimatorState> states;  ///< States in the order added; references stay valid as more are added.
    std::deque<AnimatorStateTransition> anyStateTransitions;  ///< Checked before the current state's own.
};

}  // namespace Engine
