#pragma once

#include "engine/math/Vector2.h"

namespace Engine {

/// Phase of a touch in the current frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen, as seen in the current frame. Positions are screen pixels, origin bottom left.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  ///< Movement since the previous frame.
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

}  // namespace Engine
