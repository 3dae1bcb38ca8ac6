#pragma once

#include <chrono>
#include <cstdint>

#include "engine/FramePhase.h"
#include "engine/Time.h"

namespace Engine::internal {

/// The engine's clocks and where the frame loop stands: scaled game time, unscaled time, fixed steps, real time,
/// the frame count and the current phase. All times are seconds since the engine started.
class FrameClock {
public:
    /// `virtualClock`: real time moves only by each frame's step (tests); otherwise it follows the steady clock.
    explicit FrameClock(bool virtualClock);

    /// Begin a frame after `realDeltaSeconds` of real time. Return false, changing nothing, inside a frame.
    [[nodiscard]] bool BeginFrame(double realDeltaSeconds);
    /// Enter `phase` of the running frame.
    void EnterPhase(FramePhase phase) { framePhase = phase; }
    /// End the running frame.
    void EndFrame() { inFrame = false; }
    /// Begin the next fixed step if game time has reached it; return false when none is due. Each step that
    /// begins ends with `EndFixedStep`.
    [[nodiscard]] bool BeginFixedStep();
    /// End the fixed step begun last.
    void EndFixedStep() { inFixedStep = false; }

    /// Return whether a frame is running.
    [[nodiscard]] bool InFrame() const { return inFrame; }
    /// Return the phase the running frame is in (after a frame: the last one).
    [[nodiscard]] FramePhase Phase() const { return framePhase; }
    /// Return game seconds at the beginning of this frame: scaled, each frame's step capped, 0 in the first frame.
    [[nodiscard]] double GameTime() const { return time; }
    /// Return this frame's game seconds, or the fixed step inside a fixed step.
    [[nodiscard]] double DeltaTime() const { return inFixedStep ? Time::fixedDeltaTime : deltaTime; }
    /// Return unscaled seconds at the beginning of this frame.
    [[nodiscard]] double UnscaledTime() const { return unscaledTime; }
    /// Return this frame's unscaled seconds (0 in the first frame).
    [[nodiscard]] double UnscaledDeltaTime() const { return unscaledDeltaTime; }
    /// Return game seconds at the latest fixed step.
    [[nodiscard]] double FixedTime() const { return fixedTime; }
    /// Return the number of fixed steps begun since the engine started.
    [[nodiscard]] std::int64_t FixedStepCount() const { return fixedStepCount; }
    /// Return the number of frames begun (1 in the first frame).
    [[nodiscard]] std::int64_t FrameCount() const { return frameCount; }
    /// Return real seconds since the engine started, read now (virtual clock: the sum of the frame steps).
    [[nodiscard]] double RealTimeNow() const;

private:
    bool virtualClock;
    std::chrono::steady_clock::time_point startedAt;
    double time = 0;
    double deltaTime = 0;
    double unscaledTime = 0;
    double unscaledDeltaTime = 0;
    double fixedTime = 0;
    double virtualRealTime = 0;
    std::int64_t frameCount = 0;
    std::int64_t fixedStepCount = 0;
    bool inFixedStep = false;
    bool inFrame = false;
    FramePhase framePhase = FramePhase::Input;
};

}  // namespace Engine::internal
