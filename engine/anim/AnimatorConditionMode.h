#pragma once

namespace Engine {

/// How a transition condition tests its parameter.
enum class AnimatorConditionMode {
    If,        ///< a bool or trigger is on
    IfNot,     ///< a bool or trigger is off
    Greater,   ///< a float or integer is above the threshold
    Less,      ///< a float or integer is below the threshold
    Equals,    ///< an integer equals the threshold
    NotEqual,  ///< an integer differs from the threshold
};

}  // namespace Engine
