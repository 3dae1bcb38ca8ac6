#pragma once

namespace Engine {

/// The kind of value an animator parameter holds.
enum class AnimatorControllerParameterType {
    Float,    ///< a float, compared with `Greater` and `Less`
    Int,      ///< an integer, compared with `Greater`, `Less`, `Equals` and `NotEqual`
    Bool,     ///< a flag tested with `If` and `IfNot`
    Trigger,  ///< a flag that the transition it fires consumes
};

}  // namespace Engine
