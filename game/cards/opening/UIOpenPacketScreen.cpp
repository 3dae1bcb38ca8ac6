/*
 * Runs the swipe-hint overlay of the pack opening. Creation publishes the instance and shows the
 * screen, the end of the "Show" clip comes back through `OnAnimationEvent` to `OnReady`, and the
 * next button hides the screen before the stage runner moves on. The two animator booleans and the
 * end-of-clip event are the ones `PrepareController` adds to the controller.
 */
#include "game/cards/opening/UIOpenPacketScreen.h"

#include <string>

#include "engine/anim/AnimationEventTable.h"
#include "engine/anim/Animator.h"
#include "game/cards/internal/RemoteSwitches.h"
#include "game/cards/internal/Visibility.h"
#include "game/cards/opening/CardPacketOpener.h"
#include "game/foundation/stages/SimpleStageManager.h"

namespace Game {

using internal::SetActive;

void UIOpenPacketScreen::OnCreated()
{
    instance = *this;
    // Hidden until `OnReady`, so this hint does not appear while the show animation still plays.
    SetActive(helpSwipeUp, false);
    UIBaseScreen::OnCreated();
    Show();
}

void UIOpenPacketScreen::Show()
{
    UIBaseScreen::Show();
    const bool alternative = internal::IsAlternativeCards();
    if (Engine::Animator* animator = anim.Get()) animator->SetBool(kIsAltParameter, alternative);
    SetActive(helpSwipeRight, alternative);
    SetActive(helpSwipeDown, !alternative);
}

void UIOpenPacketScreen::OnReady()
{
    if (CardPacketOpener::PacketsOpened() <= 2) SetActive(helpSwipeUp, true);
}

void UIOpenPacketScreen::OnClickNext()
{
    if (Engine::Animator* animator = anim.Get()) animator->SetBool(kNextParameter, false);
    // The runner is looked up when the hide has finished, not when the button is clicked.
    Hide([] {
        if (SimpleStageManager* runner = SimpleStageManager::instance.Get()) runner->ProgressStage();
    });
}

bool UIOpenPacketScreen::PrepareController(Engine::AnimatorController& controller)
{
    // "isAlt" stands for all three additions: finding it skips "Next" and the event too, so a
    // second call adds no duplicates.
    if (controller.FindParameterIndex(Engine::Animator::StringToHash(kIsAltParameter)) >= 0) return false;
    controller.AddParameter(std::string(kIsAltParameter), Engine::AnimatorControllerParameterType::Bool);
    controller.AddParameter(std::string(kNextParameter), Engine::AnimatorControllerParameterType::Bool);
    controller.AddEventAtNormalizedTime("Show", 1.0f, {.functionName = std::string(kOnReadyEvent)});
    return true;
}

bool UIOpenPacketScreen::OnAnimationEvent(const Engine::AnimationEvent& animationEvent)
{
    static const Engine::AnimationEventTable<UIOpenPacketScreen> table{
        {kOnReadyEvent, &UIOpenPacketScreen::OnReady},
    };
    // The base screen sees only events the table did not take.
    return table.Dispatch(*this, animationEvent) || UIBaseScreen::OnAnimationEvent(animationEvent);
}

}  // namespace Game
