#pragma once

#include <functional>
#include <memory>

#include "engine/Engine.h"
#include "engine/Time.h"

namespace Device::internal {

/// Run `fn` on the main thread `frames` frames from now (at least one: a device SDK never answers inside the
/// call that asked), through the engine's own main-thread queue. That queue runs every frame whether or not the
/// framework's services have started, as an SDK's own dispatcher does. Dropped when the engine is not running.
inline void RunAfterFrames(int frames, std::function<void()> fn)
{
    if (frames <= 1) {
        Engine::Post(std::move(fn));
        return;
    }
    Engine::Post([frames, fn = std::move(fn)]() mutable { RunAfterFrames(frames - 1, std::move(fn)); });
}

/// Run `fn` on the main thread in the first frame whose real time (`Time::realtimeSinceStartup`) has reached now plus
/// `seconds`, and never in this frame: a device SDK's own timers run on the device's clock, which the virtual clock
/// of tests stands in for. Checked once per frame through the engine's main-thread queue; dropped when the engine
/// is not running. Main thread.
inline void RunAfterRealtime(double seconds, std::function<void()> fn)
{
    struct Waiter {
        double due;
        std::function<void()> fn;
        void operator()()
        {
            if (Engine::Time::realtimeSinceStartup() >= due) {
                fn();
                return;
            }
            Engine::Post(std::move(*this));
        }
    };
    Engine::Post(Waiter{Engine::Time::realtimeSinceStartup() + seconds, std::move(fn)});
}

}  // namespace Device::internal
