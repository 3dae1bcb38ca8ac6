#pragma once

#include <string>

#include "engine/anim/AnimatorControllerParameterType.h"

namespace Engine {

/// One parameter of an animator controller: its name, kind and starting value. Every animator that plays the
/// controller keeps its own values, starting from these defaults.
struct AnimatorControllerParameter {
    std::string name;  ///< Name used by `SetBool` and friends.
    int nameHash = 0;  ///< `Animator::StringToHash(name)`.
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;  ///< Kind of value.
    float defaultFloat = 0;                                                         ///< Starting value of a float.
    int defaultInt = 0;                                                             ///< Starting value of an integer.
    bool defaultBool = false;  ///< Starting value of a bool (triggers: off).
};

}  // namespace Engine
