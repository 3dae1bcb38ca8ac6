#pragma once

#include <cstdint>
#include <string>

namespace Engine {

/// One line of an animator's call log (`Animator::callLog`): a state that started playing or an event that was
/// called, with the clocks at that moment. Tests read it to check what happened when.
struct AnimatorLogEntry {
    /// What happened.
    enum class Kind {
        StateEntered,  ///< `state` started (by default, `Play`, `CrossFade` or a transition)
        EventFired,    ///< the event `functionName` of `state` was called
    };

    Kind kind = Kind::StateEntered;  ///< What happened.
    int layer = 0;                   ///< Layer index.
    std::string state;               ///< Short name of the state.
    std::string functionName;        ///< Event method name (events only).
    double normalizedTime = 0;       ///< State time of the entry or of the event's position in it.
    std::int64_t frame = 0;          ///< `Time::frameCount` then.
    double gameTime = 0;             ///< `Time::time` then, in game seconds.
    double realTime = 0;             ///< `Time::unscaledTime` then, in real seconds.
};

}  // namespace Engine
