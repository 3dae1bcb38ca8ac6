#pragma once

#include <string>

#include "engine/anim/AnimatorConditionMode.h"

namespace Engine {

/// One test of a transition on a parameter. A condition on a parameter the controller lacks is never met.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;  ///< The test.
    std::string parameter;                                   ///< Name of the tested parameter.
    int parameterHash = 0;                                   ///< `Animator::StringToHash(parameter)`.
    float threshold = 0;  ///< Compared value for `Greater`, `Less`, `Equals` and `NotEqual`.
};

}  // namespace Engine
