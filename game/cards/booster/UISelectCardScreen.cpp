/*
 * Drives the booster pick's one interaction: showing the screen arms the select button, and a
 * click disarms it, lets the display pick, then hides the screen, whose completion callback moves
 * the stage on.
 */
#include "game/cards/booster/UISelectCardScreen.h"

#include "engine/anim/AnimatorController.h"
#include "game/cards/booster/SelectableCardPacketDisplay.h"
#include "game/foundation/screens/ScreenAnimators.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/foundation/stages/SimpleStageManager.h"

namespace Game {

namespace {

constexpr const char* kSelectFlag = "Select";

}  // namespace

void UISelectCardScreen::AddControllerParts()
{
    const std::shared_ptr<Engine::AnimatorController> controller = ScreenAnimators::Controller(kScreenName);
    for (const Engine::AnimatorControllerParameter& parameter : controller->parameters()) {
        if (parameter.name == kSelectFlag) return;  // added earlier in this run
    }
    controller->AddParameter(kSelectFlag, Engine::AnimatorControllerParameterType::Bool);
}

void UISelectCardScreen::OnCreated()
{
    UIBaseScreen::OnCreated();
    instance = *this;
}

void UISelectCardScreen::Show()
{
    // Undoes the switch-off in `OnClickSelect`, so a screen shown again can be clicked again.
    if (Engine::Button* button = selectButton.Get()) button->interactable = true;
    UIBaseScreen::Show();
}

void UISelectCardScreen::OnClickSelect()
{
    SoundManager::PlaySound(SoundManager::SoundEventType::CLICK);
    if (Engine::GameObject* hint = help.Get()) hint->SetActive(false);
    // Switched off before the pick and the hide, so a further click cannot pick a second booster.
    if (Engine::Button* button = selectButton.Get()) button->interactable = false;
    if (Engine::Animator* animator = anim.Get()) animator->SetBool(kSelectFlag, false);
    if (SelectableCardPacketDisplay* display = SelectableCardPacketDisplay::instance.Get()) display->SelectCard();
    Hide([] {
        // The lambda captures nothing: the runner is looked up when the callback runs, and without
        // one no stage progresses.
        if (SimpleStageManager* runner = SimpleStageManager::instance.Get()) runner->ProgressStage();
    });
}

}  // namespace Game
