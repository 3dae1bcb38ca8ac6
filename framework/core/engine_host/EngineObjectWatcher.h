#pragma once

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "framework/core/engine_host/EngineNamespace.h"

namespace Halvern::Engine {

/// Tells plain objects when its engine object is enabled, disabled or destroyed: add it to the object to watch.
class EngineObjectWatcher final : public ::Engine::Behaviour {
public:
    ::Engine::Event<> Destroyed;  ///< Raised once when the object is destroyed (after `Disabled`).
    ::Engine::Event<> Enabled;    ///< Raised whenever the watcher becomes active and enabled.
    ::Engine::Event<> Disabled;   ///< Raised whenever the watcher stops being active and enabled.

protected:
    void OnDestroy() override { Destroyed.Raise(); }
    void OnEnable() override { Enabled.Raise(); }
    void OnDisable() override { Disabled.Raise(); }
};

}  // namespace Halvern::Engine
