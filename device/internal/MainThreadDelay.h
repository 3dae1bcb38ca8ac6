#pragma once

#include <functional>
#include <memory>

#include "engine/Engine.h"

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

}  // namespace Device::internal
