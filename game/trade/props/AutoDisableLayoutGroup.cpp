/*
 * Switches off a layout group through a routine that `Start` launches and that outwaits the first
 * frame.
 */
#include "game/trade/props/AutoDisableLayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/LayoutGroup.h"

namespace Game {

void AutoDisableLayoutGroup::Start()
{
    StartRoutine(DisableAtFrameEnd(Engine::Ref<AutoDisableLayoutGroup>(*this)));
}

Engine::Routine AutoDisableLayoutGroup::DisableAtFrameEnd(Engine::Ref<AutoDisableLayoutGroup> owner)
{
    co_await Engine::EndOfFrame{};
    // The component may be gone after the wait, so it is looked up only now.
    AutoDisableLayoutGroup* self = owner.Get();
    if (self == nullptr) co_return;
    if (Engine::LayoutGroup* layout = self->gameObject().GetComponent<Engine::LayoutGroup>()) layout->enabled = false;
}

}  // namespace Game
