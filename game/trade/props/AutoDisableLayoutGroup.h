#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Game {

/// Freezes a layout computed once: when it starts it waits for the end of the first frame, then disables the layout
/// group on its object, so the children keep the places the layout gave them. Main thread.
class AutoDisableLayoutGroup final : public Engine::Behaviour {
protected:
    /// Start the wait.
    void Start() override;

private:
    static Engine::Routine DisableAtFrameEnd(Engine::Ref<AutoDisableLayoutGroup> owner);
};

}  // namespace Game
