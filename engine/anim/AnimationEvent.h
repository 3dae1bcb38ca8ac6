#pragma once

#include <string>

namespace Engine {

/// A timed call in an animation clip: when the playing state's time crosses `time`, the animator calls the method
/// `functionName` on the behaviours of its object (see `IAnimationEventReceiver`), with one of the arguments.
struct AnimationEvent {
    std::string functionName;     ///< Name of the method to call, e.g. "OnShowAnimationFinished".
    float time = 0;               ///< Seconds from the start of the clip, within 0..length.
    std::string stringParameter;  ///< Argument for a method taking text.
    float floatParameter = 0;     ///< Argument for a method taking a float.
    int intParameter = 0;         ///< Argument for a method taking an integer.
};

}  // namespace Engine
