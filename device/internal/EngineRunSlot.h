#pragma once

#include <memory>
#include <utility>

#include "engine/Engine.h"

namespace Device::internal {

/// Holds one device stand-in behind `Interface` for the running engine: `Desktop` made on first use, or one a test
/// set; dropped when the engine shuts down, since one engine run is one launch. Main thread.
template <class Interface, class Desktop>
class EngineRunSlot {
public:
    EngineRunSlot() = delete;

    /// Return the held stand-in, making the desktop one when none is held.
    [[nodiscard]] static std::shared_ptr<Interface> Get()
    {
        Slot& slot = Held();
        if (!slot.held) slot.held = std::make_shared<Desktop>();
        return slot.held;
    }
    /// Hold `value` from now on; null makes the next `Get` make the desktop one again.
    static void Set(std::shared_ptr<Interface> value) { Held().held = std::move(value); }

private:
    struct Slot {
        std::shared_ptr<Interface> held;
        bool resetRegistered = false;  // the running engine drops the stand-in when it ends
    };

    static Slot& Held()
    {
        static Slot slot;
        if (!slot.resetRegistered && Engine::IsRunning()) {
            slot.resetRegistered = true;
            Engine::OnShutdown([] { Held() = Slot(); });
        }
        return slot;
    }
};

}  // namespace Device::internal
