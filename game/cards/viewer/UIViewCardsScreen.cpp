/*
 * Shows the reveal's running value and progress, and turns the continue and try-again taps into
 * the next stage or another visit to the shop. `CardViewer` drives it through `instance`:
 * `SetValue` and `IncreaseCardCount` during the reveal, `ShowSell` and `ShowTryAgain` at its end.
 * These last two only set animator bools, so `AddAnimator` must have put the parameters on the
 * controller. The value counts run as routines, while `total` is booked at once and copied to
 * `CardGameManager`.
 */
#include "game/cards/viewer/UIViewCardsScreen.h"

#include <algorithm>
#include <string>

#include "engine/Time.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerParameterType.h"
#include "game/cards/balance/GameBalance.h"
#include "game/cards/hooks/ICurrencies.h"
#include "game/cards/rolling/CardGameManager.h"
#include "game/cards/viewer/CardViewer.h"
#include "game/foundation/ads/AdManager.h"
#include "game/foundation/events/GameEvents.h"
#include "game/foundation/hooks/UpwardHook.h"
#include "game/foundation/launch/GlobalScene.h"
#include "game/foundation/parameters/RemoteParameterManager.h"
#include "game/foundation/scheduler/CInvoker.h"
#include "game/foundation/screens/ScreenAnimators.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/foundation/stages/SimpleStageManager.h"

namespace Game {

namespace {

using Drosk::Ads::AdManager;
using Drosk::Ads::AdVariantReference;
using Sound = SoundManager::SoundEventType;

// Real seconds between continue and the next stage.
constexpr double kProgressDelaySeconds = 0.2;

// Returns 0 without a balance, which `UpdateProgressBar` takes as a reason not to divide.
int CardsPerPack()
{
    const GameBalance* balance = GameBalance::instance.Get();
    return balance != nullptr ? balance->activeData->cardsPerPack : 0;
}

// Without a currency hook the result is empty, so value labels go blank.
std::string FormatAmount(double amount)
{
    ICurrencies* currencies = UpwardHook<ICurrencies>::Current();
    return currencies != nullptr ? currencies->Format(amount, 2, false) : std::string();
}

}  // namespace

Engine::Animator& UIViewCardsScreen::AddAnimator(Engine::GameObject& screenObject)
{
    Engine::Animator& animator = ScreenAnimators::AddAnimator(screenObject, "UIViewCardsScreen");
    Engine::AnimatorController& controller = *animator.runtimeAnimatorController;
    for (const char* name : {kNextBool, kTryAgainBool, kBackgroundBool}) {
        // A negative index means the controller lacks the parameter; those it already has are not
        // added twice.
        if (controller.FindParameterIndex(Engine::Animator::StringToHash(name)) < 0) {
            controller.AddParameter(name, Engine::AnimatorControllerParameterType::Bool);
        }
    }
    return animator;
}

void UIViewCardsScreen::OnCreated()
{
    instance = *this;
    UIBaseScreen::OnCreated();
    if (Engine::Text* current = cardNumberCurrent.Get()) current->text = "1";
    if (Engine::Text* perPack = cardNumberTotal.Get()) perPack->text = "/" + std::to_string(CardsPerPack());
    if (Engine::Button* tryAgain = tryAgainButton.Get()) {
        tryAgain->gameObject().SetActive(RemoteParameterManager::GetConfig("usePackOpenTryAgain").boolValue);
        // Ad availability is read once, when the screen is created.
        tryAgain->interactable = AdManager::IsRewardedAvailable(AdVariantReference(kTryAgainPlacement), "");
    }
    UpdateProgressBar();
}

void UIViewCardsScreen::Show()
{
    // `OnClickSellButton` and `onClickTryAgain` disable the buttons, so a screen shown again needs
    // this one enabled.
    if (Engine::Button* sell = sellButton.Get()) sell->interactable = true;
    UIBaseScreen::Show();
}

void UIViewCardsScreen::SetValue(double amount)
{
    // Running counts are stopped first, or two routines would write to the same label. The new
    // total count starts from the booked `total`, even if the old one had not finished: with a
    // total of 5 and an amount of 2.5 it runs from 5 to 7.5, and `totalPullValue` is 7.5 at once.
    StopRoutine(countingValue);
    StopRoutine(countingTotal);
    countingValue = StartRoutine(Count(valueText, 1, amount, kCountSeconds));
    countingTotal = StartRoutine(Count(totalText, total, total + amount, kCountSeconds));
    total += amount;
    CardGameManager::totalPullValue() = total;
}

Engine::Routine UIViewCardsScreen::Count(Engine::Ref<Engine::Text> text, double start, double finish, float seconds)
{
    float t = 0;
    while (true) {
        // The step is the frame's share of `seconds`, capped at 1 so that one long frame just ends
        // the count. Counting from 1 to 5 over 1 s with frames of 0.25 s shows 2, 3 and 4, then
        // leaves the loop.
        t += std::clamp(Engine::Time::deltaTimeF() / seconds, 0.0f, 1.0f);
        if (t >= 1) break;
        if (Engine::Text* label = text.Get()) label->text = FormatAmount(start + (finish - start) * t);
        co_await Engine::NextFrame{};
    }
    // Writes `finish` itself, so the last text carries no rounding from the interpolation.
    if (Engine::Text* label = text.Get()) label->text = FormatAmount(finish);
}

void UIViewCardsScreen::UpdateProgressBar()
{
    Engine::Slider* slider = completionSlider.Get();
    const int perPack = CardsPerPack();
    if (slider == nullptr || perPack <= 0) return;  // no balance: nothing sensible to show
    // Both sides are cast, as integer division would give 0 for 2 of 6 cards instead of 0.33.
    slider->SetValue(static_cast<float>(cardCount) / static_cast<float>(perPack));
}

void UIViewCardsScreen::IncreaseCardCount()
{
    ++cardCount;
    UpdateProgressBar();
}

void UIViewCardsScreen::SetBool(const char* name, bool value) const
{
    if (Engine::Animator* animator = anim.Get()) animator->SetBool(name, value);
}

void UIViewCardsScreen::ShowSell()
{
    SetBool(kNextBool, true);
}

void UIViewCardsScreen::ShowTryAgain()
{
    SetBool(kTryAgainBool, true);
}

// The click handlers clear the other two bools but leave this one set.
void UIViewCardsScreen::ShowBG()
{
    SetBool(kBackgroundBool, true);
}

void UIViewCardsScreen::OnClickSellButton()
{
    SoundManager::PlaySound(Sound::CLICK);
    // Disabled before anything else, so that a second tap does not schedule another
    // `ProgressStage`.
    EnableButtons(false);
    SetBool(kNextBool, false);
    SetBool(kTryAgainBool, false);
    AdManager::ShowInterstitial(AdVariantReference(kContinuePlacement), {});
    GameEvents::LevelComplete("OpenPack");
    // The stage change runs on its own real-time delay and does not wait for a result from the ad.
    CInvoker::InvokeDelayed(
        [self = Engine::Ref<UIViewCardsScreen>(*this)] {
            if (!self) return;
            if (SimpleStageManager* runner = SimpleStageManager::instance.Get()) runner->ProgressStage();
        },
        kProgressDelaySeconds, "");
}

void UIViewCardsScreen::onClickTryAgain()
{
    SoundManager::PlaySound(Sound::CLICK);
    EnableButtons(false);
    SetBool(kNextBool, false);
    SetBool(kTryAgainBool, false);
    AdManager::ShowRewarded(
        AdVariantReference(kTryAgainPlacement),
        [self = Engine::Ref<UIViewCardsScreen>(*this)](bool watched) {
            // The ad's result may arrive after the screen is destroyed; nothing is changed then.
            UIViewCardsScreen* screen = self.Get();
            if (screen == nullptr) return;
            // Without the reward the player stays here, so the buttons are given back.
            if (!watched) {
                screen->EnableButtons(true);
                return;
            }
            // Both retry settings are made before `GoToShop`, so they are in place when the shop
            // is entered.
            CardGameManager::isDoubleShinyChance() = true;
            GlobalScene::SetPackOpenRetry(true);
            if (CardViewer* viewer = CardViewer::instance.Get()) viewer->gameObject().SetActive(false);
            if (Engine::GameObject* hint = screen->help.Get()) hint->SetActive(false);
            screen->Hide();
            if (GlobalScene* root = GlobalScene::instance.Get()) root->GoToShop();
        },
        "");
}

}  // namespace Game
