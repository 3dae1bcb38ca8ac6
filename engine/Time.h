#pragma once

#include <cstdint>

namespace Engine {

/// The frame clock.
///
/// Game time (`time`, `deltaTime`) is scaled by `timeScale` and each frame's step is capped at
/// `maximumDeltaTime`; it reads exactly 0 throughout the first frame. Real time (`realtimeSinceStartup`,
/// `unscaledDeltaTime`) ignores the time scale. Under the test engine every value moves only when a frame is
/// stepped; in the application `realtimeSinceStartup` follows the real clock within a frame as well. All in
/// seconds, main thread.
class Time {
public:
    /// Game seconds since start at the beginning of this frame (0 in the first frame).
    static double time();
    /// Game seconds this frame took (0 in the first frame; the fixed step inside `FixedUpdate`).
    static double deltaTime();
    /// Real seconds since start at the beginning of this frame.
    static double unscaledTime();
    /// Real seconds this frame took (0 in the first frame).
    static double unscaledDeltaTime();
    /// Real seconds since the engine started.
    static double realtimeSinceStartup();
    /// Game seconds at the latest fixed step.
    static double fixedTime();
    /// Number of frames begun so far (1 in the first frame).
    static std::int64_t frameCount();

    /// Single-precision readings, for code whose arithmetic was written in floats.
    static float timeF() { return static_cast<float>(time()); }
    static float deltaTimeF() { return static_cast<float>(deltaTime()); }
    static float unscaledDeltaTimeF() { return static_cast<float>(unscaledDeltaTime()); }
    static float realtimeSinceStartupF() { return static_cast<float>(realtimeSinceStartup()); }

    static inline double timeScale = 1.0;             ///< Game-time factor; 0 freezes game time only.
    static inline double fixedDeltaTime = 0.02;       ///< Game seconds per fixed step.
    static inline double maximumDeltaTime = 1.0 / 3;  ///< Largest game-time step of one frame, in seconds.
};

}  // namespace Engine
