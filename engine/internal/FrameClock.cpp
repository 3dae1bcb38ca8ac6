#include "engine/internal/FrameClock.h"

#include <algorithm>

namespace Engine::internal {

FrameClock::FrameClock(bool virtualClock) : virtualClock(virtualClock), startedAt(std::chrono::steady_clock::now()) {}

bool FrameClock::BeginFrame(double realDeltaSeconds)
{
    if (inFrame) return false;
    inFrame = true;
    realDeltaSeconds = std::max(0.0, realDeltaSeconds);
    virtualRealTime += realDeltaSeconds;
    ++frameCount;
    if (frameCount == 1) {
        deltaTime = 0;
        unscaledDeltaTime = 0;
        return true;
    }
    unscaledDeltaTime = realDeltaSeconds;
    unscaledTime += realDeltaSeconds;
    deltaTime = std::min(realDeltaSeconds, Time::maximumDeltaTime) * std::max(0.0, Time::timeScale);
    time += deltaTime;
    return true;
}

bool FrameClock::BeginFixedStep()
{
    // The tolerance keeps rounding from dropping a step that is due exactly now; a step that is not a positive
    // number (also NaN) runs none.
    const bool due = Time::fixedDeltaTime > 0 && fixedTime + Time::fixedDeltaTime <= time + 1e-9;
    if (!due) return false;
    fixedTime += Time::fixedDeltaTime;
    ++fixedStepCount;
    inFixedStep = true;
    return true;
}

double FrameClock::RealTimeNow() const
{
    if (virtualClock) return virtualRealTime;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt).count();
}

}  // namespace Engine::internal
