/*
 * Drives the widgets of the trade screen: tutorial prompts, gauge, opponent reactions and panels.
 * Gauge updates turn a score index into an arrow angle and animate from what is shown now to the
 * new target, with each step applied by SetGauge. Displeasure climbs one stage per call and
 * reports once that the last stage has been reached. Prompts share one path that hides them all
 * before showing one, and the win is handed over to UIBattleWin.
 */
#include "game/trade/screens/UIBattleScreen.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "device/HapticType.h"
#include "engine/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/foundation/parameters/RemoteParameterManager.h"
#include "game/foundation/sound/HapticUtil.h"
#include "game/foundation/utility/IListExtensions.h"
#include "game/trade/currency/Currency.h"
#include "game/trade/internal/Widgets.h"
#include "game/trade/screens/UIBattleWin.h"
#include "game/trade/tutorial/FTUEManager.h"

namespace Game {

namespace {

bool Switch(const char* id)
{
    return RemoteParameterManager::GetConfig(id).boolValue;
}

// The haptic of a raise that does not reach the last stage: it grows with the stage.
Device::HapticType StageHaptic(int stage)
{
    if (stage <= 1) return Device::HapticType::LightImpact;
    if (stage == 2) return Device::HapticType::MediumImpact;
    return Device::HapticType::HeavyImpact;
}

}  // namespace

float UIBattleScreen::ArrowAngle(float tradeScoreIndex)
{
    // A NaN or infinite index would spoil the arrow's rotation, so it is shown as the middle.
    const float index = std::isfinite(tradeScoreIndex) ? tradeScoreIndex : kMiddleIndex;
    return kArrowLowDegrees + kArrowSwingDegrees * index;
}

std::string UIBattleScreen::ValueDifferenceText(float value)
{
    std::string text = Currency::Format(value, 0, false);
    // Zero also gets a plus; for a negative value nothing is added to what Format returns.
    return value >= 0 ? "+" + text : text;
}

void UIBattleScreen::OnCreated()
{
    UIBaseScreen::OnCreated();
    instance = *this;
    // The skip button needs both a finished tutorial and its remote switch. These states are
    // decided here once, at creation.
    internal::SetActive(skipButton, FTUEManager::isFTUEComplete() && Switch(kUseSkipButton));
    internal::SetActive(valueCounterObject, Switch(kUseValueCounter));
    internal::SetActive(playCard, false);
}

void UIBattleScreen::LateUpdate()
{
    if (Engine::GameObject* counter = valueCounterObject.Get()) {
        // Sets the world rotation, so the counter stays upright however its parents are turned.
        counter->transform().SetRotation(Engine::Quaternion::identity);
    }
}

void UIBattleScreen::HideFTUE()
{
    for (const Engine::Ref<Engine::GameObject>* prompt : {&introFTUE, &addCardFTUE, &requestCardFTUE, &acceptOfferFTUE})
        internal::SetActive(*prompt, false);
}

void UIBattleScreen::ShowPrompt(const Engine::Ref<Engine::GameObject>& prompt, bool on)
{
    // Hiding all four first keeps at most one prompt visible. It also means that turning any
    // prompt off hides the others too.
    HideFTUE();
    internal::SetActive(prompt, on);
}

void UIBattleScreen::ShowIntroFTUE(bool on)
{
    ShowPrompt(introFTUE, on);
}

void UIBattleScreen::ShowAddCardFTUE(bool on)
{
    ShowPrompt(addCardFTUE, on);
}

void UIBattleScreen::ShowRequestCardFTUE(bool on)
{
    ShowPrompt(requestCardFTUE, on);
}

void UIBattleScreen::ShowAcceptOfferFTUE(bool on)
{
    ShowPrompt(acceptOfferFTUE, on);
}

void UIBattleScreen::UpdateTradeGauge(float tradeScoreIndex, float valueDifference)
{
    AnimateGauge(ArrowAngle(tradeScoreIndex), valueDifference);
}

void UIBattleScreen::ResetTradeGauge()
{
    AnimateGauge(ArrowAngle(kMiddleIndex), 0);
}

void UIBattleScreen::AnimateGauge(float angle, float value)
{
    // Two animations must not write the gauge at once, so the running one stops and the new one
    // starts from wherever it had got to.
    if (SimpleAnimation* running = gauge.Get()) running->Stop();
    const Engine::Transform* arrow = tradeArrow.Get();
    // Without an arrow the start equals the target, and only the value text animates.
    const float fromAngle = arrow != nullptr ? arrow->localEulerAngles().z : angle;
    const float fromValue = shownDifferentialValue;
    // The animation may outlive the screen, so its callbacks go through a Ref and do nothing once
    // the screen is gone.
    const Engine::Ref<UIBattleScreen> self(*this);
    gauge = SimpleAnimation::AnimateLinear(
        kGaugeSeconds,
        [self, fromAngle, angle, fromValue, value](float progress) {
            const float t = std::clamp(progress, 0.0f, 1.0f);
            if (UIBattleScreen* screen = self.Get()) {
                // Linear blend: from value 10 to 30, a progress of 0.25 shows 15.
                screen->SetGauge(fromAngle + t * (angle - fromAngle), fromValue + t * (value - fromValue));
            }
        },
        [self, value] {
            if (UIBattleScreen* screen = self.Get()) screen->previousDifferentialValue = value;
        });
}

void UIBattleScreen::SetGauge(float angle, float value)
{
    if (Engine::Transform* arrow = tradeArrow.Get()) {
        const Engine::Vector3 angles = arrow->localEulerAngles();
        arrow->SetLocalEulerAngles({angles.x, angles.y, angle});
    }
    // Remembered unrounded, as the starting value of the next animation.
    shownDifferentialValue = value;
    internal::SetText(valueDifferenceText, ValueDifferenceText(value));
}

// Returns true just on the call that first sets lastStageReached. With three stages the calls give
// false (light haptic), false (medium), true, then false from there on.
bool UIBattleScreen::IncreaseDispleasure()
{
    const int stages = static_cast<int>(displeasureStages.size());
    if (opponentDispleasureStage >= stages) {
        // Past the last stage (or with none at all) there is nothing more to show: the last one stays.
        return !std::exchange(lastStageReached, true);
    }
    // The count before the increment is the index of the stage to show; after it, the count is the
    // stage's number from 1, which the haptics use.
    DispleasureStage& stage = displeasureStages[static_cast<std::size_t>(opponentDispleasureStage)];
    ++opponentDispleasureStage;
    if (Engine::Image* emoji = opponentReactionImage.Get()) {
        emoji->sprite = stage.emoji;
        emoji->SetDirty();
        // Off and on again: the bubble's appearance starts over.
        if (Engine::Transform* bubble = emoji->transform().parent()) {
            bubble->gameObject().SetActive(false);
            bubble->gameObject().SetActive(true);
        }
    }
    // A stage without messages clears the text, so the previous stage's words do not linger, and
    // RandomItem is not called on an empty list.
    internal::SetText(opponentReactionMessage,
                      stage.messages.empty() ? std::string() : IListExtensions::RandomItem(stage.messages));
    if (opponentDispleasureStage < stages) {
        HapticUtil::Haptic(StageHaptic(opponentDispleasureStage));
        return false;
    }
    // A count of 1 here means the list has a single stage; longer lists reach their last stage
    // without a haptic from this method.
    if (opponentDispleasureStage == 1) HapticUtil::Haptic(Device::HapticType::Failure);
    return !std::exchange(lastStageReached, true);
}

void UIBattleScreen::ResetDispleasure()
{
    // Only the count restarts, so the next raise shows the first stage again. The emoji and text
    // stay until then, and lastStageReached keeps its value.
    opponentDispleasureStage = 0;
}

void UIBattleScreen::ShowNoCardsLeft(bool on)
{
    internal::SetActive(noCardsLeftUI, on);
}

void UIBattleScreen::ShowPlayCard(bool on)
{
    internal::SetActive(playCard, on);
}

void UIBattleScreen::ShowPanel(bool on)
{
    internal::SetActive(panel, on);
}

void UIBattleScreen::ShowWin(double amount, const std::vector<CardDatabase::SavedCard>& newCards, bool showAllCards)
{
    UIBattleWin* win = UIBattleWin::instance.Get();
    // The win screen is a separate object that may not be loaded; then the error is logged and
    // nothing is shown.
    if (win == nullptr) {
        Engine::Debug::LogError(kNoWinScreen, this);
        return;
    }
    win->Show(amount, newCards, showAllCards);
}

}  // namespace Game
