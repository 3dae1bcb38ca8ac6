#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/FramePhase.h"
#include "engine/Ref.h"
#include "engine/SceneManager.h"
#include "engine/internal/FrameClock.h"
#include "engine/internal/FrameScheduler.h"
#include "engine/internal/Hooks.h"
#include "engine/internal/InputState.h"
#include "engine/internal/ObjectRegistry.h"
#include "engine/internal/RoutineState.h"
#include "engine/internal/SceneTable.h"

namespace Engine {
class PreferenceStore;
}

namespace Engine::internal {

/// A running engine: one exists between `Engine::Start` and `Engine::Shutdown`. It holds the owners of the engine's
/// state (the frame clock, the object registry, the scene table, the scheduler, the input state) and runs the
/// frame: `Tick` is the one list of the frame's phases, in order.
class Runtime {
public:
    explicit Runtime(const EngineOptions& options);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    /// Return the running engine; throws `std::logic_error` when none runs.
    static Runtime& Get();
    /// Return the running engine or null.
    static Runtime* Current() { return current; }

    /// Run one frame after `realDeltaSeconds` of real time; inside a frame, log an error and do nothing.
    void Tick(double realDeltaSeconds);

    /// Send `OnApplicationPause(paused)` to every live behaviour; pausing commits the preferences.
    void SendPause(bool paused);
    /// Send `OnApplicationFocus(hasFocus)` to every live behaviour.
    void SendFocus(bool hasFocus);
    /// Send `OnApplicationQuit` to every live behaviour and commit the preferences.
    void SendQuit();
    /// Run `fn` at shutdown, after every object is destroyed; later registrations run first.
    void OnShutdown(std::function<void()> fn) { shutdownHooks.push_back(std::move(fn)); }

    /// Return the owners of the engine's state; they live as long as the runtime.
    [[nodiscard]] FrameClock& Clock() { return clock; }
    [[nodiscard]] const FrameClock& Clock() const { return clock; }
    [[nodiscard]] ObjectRegistry& Objects() { return objects; }
    [[nodiscard]] SceneTable& Scenes() { return scenes; }
    [[nodiscard]] FrameScheduler& Scheduler() { return scheduler; }
    [[nodiscard]] InputState& Input() { return input; }

private:
    void ShutdownObjects();
    void CommitPreferences();

    static inline Runtime* current = nullptr;

    EngineOptions options;
    FrameClock clock;
    FrameScheduler scheduler{clock};
    SceneTable scenes{clock};
    ObjectRegistry objects{clock, scenes, scheduler};
    InputState input;
    std::unique_ptr<PreferenceStore> preferences;
    std::vector<std::function<void()>> shutdownHooks;
};

}  // namespace Engine::internal
