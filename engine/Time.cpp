/*
 * Reads the running engine's frame clock and passes its values on unchanged. The clock is looked
 * up on each call, and without an engine every reading is zero.
 */
#include "engine/Time.h"

#include "engine/internal/Runtime.h"

namespace Engine {

namespace {
const internal::FrameClock* Clock()
{
    const internal::Runtime* runtime = internal::Runtime::Current();
    return runtime != nullptr ? &runtime->Clock() : nullptr;
}
}  // namespace

double Time::time()
{
    auto* clock = Clock();
    return clock != nullptr ? clock->GameTime() : 0.0;
}

double Time::deltaTime()
{
    auto* clock = Clock();
    // Zero is a normal result here, both without an engine and in the first frame, so check before
    // dividing by it.
    return clock != nullptr ? clock->DeltaTime() : 0.0;
}

double Time::unscaledTime()
{
    auto* clock = Clock();
    return clock != nullptr ? clock->UnscaledTime() : 0.0;
}

double Time::unscaledDeltaTime()
{
    auto* clock = Clock();
    return clock != nullptr ? clock->UnscaledDeltaTime() : 0.0;
}

double Time::realtimeSinceStartup()
{
    auto* clock = Clock();
    return clock != nullptr ? clock->RealTimeNow() : 0.0;
}

double Time::fixedTime()
{
    auto* clock = Clock();
    return clock != nullptr ? clock->FixedTime() : 0.0;
}

std::int64_t Time::frameCount()
{
    auto* clock = Clock();
    // Frames count from 1, so 0 means that no engine runs.
    return clock != nullptr ? clock->FrameCount() : 0;
}

}  // namespace Engine
