#include "engine/Time.h"

#include "engine/internal/Runtime.h"

namespace Engine {

namespace {
const internal::Runtime* Clock()
{
    return internal::Runtime::Current();
}
}  // namespace

double Time::time()
{
    auto* runtime = Clock();
    return runtime != nullptr ? runtime->time : 0.0;
}

double Time::deltaTime()
{
    auto* runtime = Clock();
    if (runtime == nullptr) return 0.0;
    return runtime->inFixedStep ? fixedDeltaTime : runtime->deltaTime;
}

double Time::unscaledTime()
{
    auto* runtime = Clock();
    return runtime != nullptr ? runtime->unscaledTime : 0.0;
}

double Time::unscaledDeltaTime()
{
    auto* runtime = Clock();
    return runtime != nullptr ? runtime->unscaledDeltaTime : 0.0;
}

double Time::realtimeSinceStartup()
{
    auto* runtime = Clock();
    return runtime != nullptr ? runtime->RealTimeNow() : 0.0;
}

double Time::fixedTime()
{
    auto* runtime = Clock();
    return runtime != nullptr ? runtime->fixedTime : 0.0;
}

std::int64_t Time::frameCount()
{
    auto* runtime = Clock();
    return runtime != nullptr ? runtime->frameCount : 0;
}

}  // namespace Engine
