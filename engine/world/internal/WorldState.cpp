#include "engine/world/internal/WorldState.h"

#include "engine/Time.h"
#include "engine/world/internal/RunState.h"

namespace Engine::internal {

void StepParticleSystems(WorldState& world, double gameSeconds, double realSeconds);
void StepTrails(WorldState& world, double gameSeconds);

namespace {

RunState<WorldState>& Slot()
{
    static RunState<WorldState> slot;
    return slot;
}

}  // namespace

WorldState::WorldState()
{
    // Effects move after every behaviour's LateUpdate, so they see where game code left their objects this frame.
    AddSystem(
        FramePhase::LateUpdate,
        [this] {
            StepParticleSystems(*this, Time::deltaTime(), Time::unscaledDeltaTime());
            StepTrails(*this, Time::deltaTime());
        },
        kEffectsOrder);
}

WorldState& World()
{
    return Slot().Get();
}

WorldState* FindWorld()
{
    return Slot().Find();
}

}  // namespace Engine::internal
