#pragma once

#include "framework/core/services/ICoreService.h"

namespace Engine {
class EventSystem;
}

namespace Halvern::Input {

/// The framework's input service: provides the engine's user-interface event system when the configuration asks
/// for it ("inputConfig/createEventSystem"). Main thread.
class IInputService : public virtual ICoreService {
public:
    /// Return the event system the service created, or null (not asked for, not started, or already stopped).
    [[nodiscard]] virtual ::Engine::EventSystem* EventSystem() const = 0;
};

}  // namespace Halvern::Input
