#pragma once

namespace Engine {

/// Which clock drives an animator.
enum class AnimatorUpdateMode {
    Normal,        ///< scaled game time: stops while `Time::timeScale` is 0
    UnscaledTime,  ///< real time: screens keep animating while the game is paused
};

}  // namespace Engine
