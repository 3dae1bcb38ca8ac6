/*
 * Turns three button clicks into the messages of a mini-game, hiding the buttons after completion
 * or failure.
 */
#include "game/foundation/minigames/ExampleMinigame.h"

namespace Game {

namespace {

void HideUi(const Engine::Ref<Engine::GameObject>& ui)
{
    if (Engine::GameObject* shown = ui.Get()) shown->SetActive(false);
}

}  // namespace

void ExampleMinigame::OnClickProgress()
{
    // The sum is sent, not the step: two clicks send 0.25, then 0.5.
    progress += 0.25f;
    SendProgress(progress);
}

void ExampleMinigame::OnClickComplete()
{
    SendComplete();
    HideUi(ui);
}

void ExampleMinigame::OnClickFail()
{
    SendFail();
    HideUi(ui);
}

}  // namespace Game
