#pragma once

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "framework/core/engine_host/EngineNamespace.h"

namespace Halvern::Engine {

/// The component on the engine host service's persistent object: forwards the engine's per-frame and application
/// notifications to plain framework objects, and drains the main-thread callback queue once per frame right after
/// the update event, so callbacks from worker threads see this frame's updates done.
///
/// It updates early (before behaviours of the default order), so framework services have advanced when game code
/// reads them. The events are named after the notification they forward (`Update` is the engine's hook here).
class EngineHostComponent final : public ::Engine::Behaviour {
public:
    /// Update before the game's behaviours of the default order 0.
    static constexpr int kExecutionOrder = -1000;

    ::Engine::Event<> UpdateEvent;                ///< Raised each frame's update, before the queue is drained.
    ::Engine::Event<> AfterUpdateEvent;           ///< Raised each frame's late update, after every update.
    ::Engine::Event<bool> ApplicationPauseEvent;  ///< Raised with true when paused, false when resumed.
    ::Engine::Event<bool> ApplicationFocusEvent;  ///< Raised with true when focus is gained, false when lost.
    ::Engine::Event<> ApplicationQuitEvent;       ///< Raised when the application quits.
    ::Engine::Event<> DisableEvent;               ///< Raised when this component is disabled (also before its end).

protected:
    void Update() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;
    void OnDisable() override;
};

}  // namespace Halvern::Engine
