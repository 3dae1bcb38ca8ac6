#pragma once

#include <memory>

#include "engine/Ref.h"
#include "engine/ui/EventSystem.h"
#include "framework/core/input/IInputService.h"
#include "framework/core/input/InputConfig.h"
#include "framework/core/services/CoreService.h"

namespace Halvern::Input {

/// The input service: at its start, when "inputConfig/createEventSystem" says so, it creates the persistent object
/// "Event System" with the engine's event system and standard input module; its stop destroys that object.
/// Main thread.
class InputService final : public CoreService, public virtual IInputService {
    HALVERN_OBJECT(InputService)

    /// The name of the event system's object.
    static constexpr const char* kEventSystemObjectName = "Event System";

    /// Return the created event system, or null.
    [[nodiscard]] ::Engine::EventSystem* EventSystem() const override { return eventSystem.Get(); }

protected:
    /// Read the node and create the event system when asked to.
    void OnInitialize() override;
    /// Destroy the event system's object when it still exists.
    void OnDeinitialize() override;

private:
    std::shared_ptr<InputConfig> config;
    ::Engine::Ref<::Engine::EventSystem> eventSystem;
};

}  // namespace Halvern::Input
