#pragma once

namespace Engine {

/// One key of an animation curve.
struct Keyframe {
    float time = 0;   ///< Seconds from the start of the clip.
    float value = 0;  ///< Value at that time.
};

}  // namespace Engine
