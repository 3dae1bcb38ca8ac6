/*
 * Settles a finished trade on screen: it shows the haul and its cards, lets the player collect
 * once, then pays out and leaves for the shop. `Show` fills the texts and schedules
 * `ButtonsAlive`, which asks for a rewarded video and lays out the fan. Meanwhile `Update` moves
 * the timer pointer and `ApplyMultiplier` turns its position into `timerMultiplier` and a label.
 * Both click handlers share the `collecting` flag, hand over to an ad and reach `Finish` from its
 * callback. Delayed callbacks hold a `Ref` to the screen and do nothing once it no longer
 * resolves.
 */
#include "game/trade/screens/UIBattleWin.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/math/Vector2.h"
#include "game/cards/hooks/IRewardedActions.h"
#include "game/cards/rolling/CardGameManager.h"
#include "game/foundation/ads/AdManager.h"
#include "game/foundation/events/GameEvents.h"
#include "game/foundation/hooks/UpwardHook.h"
#include "game/foundation/launch/GlobalScene.h"
#include "game/foundation/parameters/RemoteParameterManager.h"
#include "game/foundation/scheduler/CInvoker.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/trade/battle/TradingGame.h"
#include "game/trade/currency/Currencies.h"
#include "game/trade/currency/Currency.h"
#include "game/trade/currency/Money.h"
#include "game/trade/internal/Widgets.h"
#include "game/trade/tutorial/FTUEManager.h"

namespace Game {

namespace {

constexpr int kHaulDecimals = 2;        // the simple box and the alternative line
constexpr int kMultipliedDecimals = 1;  // the x3 and timer buttons
constexpr float kPreloadWaitProgress = 0.9f;

bool Switch(const char* id)
{
    return RemoteParameterManager::GetConfig(id).boolValue;
}

// The cards of a saved list, each entry or only the first of each design; entries whose design left the catalogue
// are skipped.
std::vector<CardDatabase::Cards> CardsOf(const std::vector<CardDatabase::SavedCard>& list, bool showAllCards)
{
    // The result doubles as the record of designs already seen, so the list A, A, B gives A, B
    // without `showAllCards`, with the instance of the first A, and A, A, B with it.
    std::vector<CardDatabase::Cards> cards;
    for (const CardDatabase::SavedCard& saved : list) {
        auto [design, instance] = saved.GetCard();
        if (!design) continue;
        const CardMetaData& shown = *design;
        // The comparison has to come before the push below, which moves `design` out of this
        // scope.
        const bool listed = std::any_of(cards.begin(), cards.end(), [&shown](const CardDatabase::Cards& card) {
            return card.cardMetaData->Equals(shown);
        });
        if (showAllCards || !listed) cards.push_back({std::move(design), std::move(instance)});
    }
    return cards;
}

// Lowest value first; equal values keep their order.
void SortByValue(std::vector<CardDatabase::Cards>& cards)
{
    // Each value is computed once and kept beside its card, so the sort compares plain numbers.
    // Moving the card in the same call as `GetValue` works because the pair is built only after
    // both arguments are evaluated. Values 5, 2, 5 come out as 2, 5, 5 with the first 5 still
    // ahead of the second.
    std::vector<std::pair<double, CardDatabase::Cards>> valued;
    valued.reserve(cards.size());
    for (CardDatabase::Cards& card : cards)
        valued.emplace_back(card.cardInstanceData->GetValue(*card.cardMetaData, false), std::move(card));
    std::stable_sort(valued.begin(), valued.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    cards.clear();
    for (auto& [value, card] : valued)
        cards.push_back(std::move(card));
}

// The hand cards of the battle stop answering the pointer: the win screen covers the table.
void StopDragging()
{
    // Both the battle and its table may be absent; the win screen then shows without touching any
    // hand cards.
    const TradingGame* battle = TradingGame::instance.Get();
    if (battle == nullptr) return;
    if (ITradeTableView* table = battle->table.Get()) table->SetDraggable(false);
}

}  // namespace

int UIBattleWin::MultiplierAt(float pointerX)
{
    // Over 800 pixels the limits fall at 640, 460, 340 and 160, so x = 400 gives p = 0.5 and pays
    // 5. The tests run from the right end down and the first match wins, so their order matters. A
    // pointer exactly on a limit takes the band to its left: 640 pays 3, 160 pays 2.
    const float p = pointerX / kBarWidth;
    if (p > 0.8f) return 2;
    if (p > 0.575f) return 3;
    if (p > 0.425f) return 5;
    if (p > 0.2f) return 3;
    return 2;
}

void UIBattleWin::OnCreated()
{
    UIBaseScreen::OnCreated();
    instance = *this;
}

void UIBattleWin::Show(double amount, const std::vector<CardDatabase::SavedCard>& list, bool showAllCards)
{
    // The guard must precede the base `Show`; a repeated call would otherwise replace the haul and
    // schedule the buttons a second time.
    if (isVisible()) return;
    UIBaseScreen::Show();
    const bool alternative = Switch(kUseAlternativeEndScreen);
    if (ICardFan* fan = newCardsFan.Get()) fan->SetLocalPosition({0, alternative ? kFanYAlternative : kFanY, kFanZ});
    StopDragging();

    newCards = CardsOf(list, showAllCards);
    // Both multiplied buttons wait for the video check.
    internal::SetInteractable(collectButtonX3, false);
    internal::SetInteractable(timerCollectButton, false);
    // The screen can be gone before the delay ends, so the callback resolves its reference when it
    // runs instead of capturing `this`.
    CInvoker::InvokeDelayed(
        [self = Engine::Ref<UIBattleWin>(*this)] {
            if (UIBattleWin* screen = self.Get()) screen->ButtonsAlive();
        },
        kButtonsDelaySeconds, "");

    money = amount;
    // This counts the entries passed in, not `newCards`: five entries with two of one design read
    // 5 while the fan gets 4 without `showAllCards`.
    internal::SetText(newCardsAmount, std::to_string(list.size()));

    const bool timer = Switch(kUseTimerMultiplier);
    internal::SetActive(collectButtonX3, !timer);
    internal::SetActive(timerCollectButton, timer);
    internal::SetActive(timerCollectBar, timer);
    if (timer) {
        // From here on `Update` moves the pointer. Applying the multiplier at once gives the
        // button its text before the first step.
        timerRunning = true;
        ApplyMultiplier();
    } else {
        internal::SetText(collectButtonX3Text, Currency::Format(amount * kFixedMultiplier, kMultipliedDecimals, false));
    }

    internal::SetActive(simpleInfoBox, !alternative);
    internal::SetActive(altInfoBox, alternative);
    if (!alternative) {
        internal::SetText(moneyAmount, Currency::Format(amount, kHaulDecimals, false));
        return;
    }
    // The price was captured as a value at the purchase: the shop's shelf is gone by now. Halves round to even, as
    // the default rounding mode does.
    const double difference = std::nearbyint(amount) - CardGameManager::selectedPrice();
    // Breaking even counts as profit. A haul of 1200.5 rounds to 1200, and against a price of 1000
    // the line shows a profit of 200. Only this line uses the rounded haul; `Finish` pays `money`
    // unrounded.
    const bool profit = difference >= 0;
    internal::SetText(valueDifferentialLabel,
                      (profit ? kProfitLabel : kSpentLabel) + Currency::Format(difference, kHaulDecimals, false));
    internal::SetColor(valueDifferentialLabel, profit ? kProfitColor : kSpentColor);
}

void UIBattleWin::ButtonsAlive()
{
    if (collecting) return;  // clicked before the buttons came alive: they stay off
    EnableButtons(true);
    // These follow `EnableButtons` so that the multiplied buttons are off whatever that call did
    // to them; only the video callback below turns them on.
    internal::SetInteractable(collectButtonX3, false);
    internal::SetInteractable(timerCollectButton, false);
    const Drosk::Ads::AdVariantReference placement(kCollectAvailability);
    Drosk::Ads::AdManager::FetchRV(Engine::Ref<Engine::Object>(*this), placement,
                                   [self = Engine::Ref<UIBattleWin>(*this)] {
                                       UIBattleWin* screen = self.Get();
                                       // The video may become available after a collect was
                                       // clicked, and the buttons must not come back to life then.
                                       if (screen == nullptr || screen->collecting) return;
                                       internal::SetInteractable(screen->collectButtonX3, true);
                                       internal::SetInteractable(screen->timerCollectButton, true);
                                   });
    // Sorting changes `newCards` itself, so it has to happen before the fan receives the list.
    SortByValue(newCards);
    if (ICardFan* fan = newCardsFan.Get()) fan->List(newCards, Switch(kUseAlternativeEndScreen), true);
}

void UIBattleWin::Update()
{
    if (!timerRunning || timerBarStopped) return;
    Engine::RectTransform* pointer = timerCollectPointer.Get();
    if (pointer == nullptr || timerDuration <= 0) return;  // no bar, or no crossing time: the pointer stands
    Engine::Vector2 at = pointer->anchoredPosition();
    // A step is the frame's share of the 760-pixel run: with a duration of 1 s, a frame of 0.1 s
    // moves 76 pixels. From 760 that would reach 836, so the pointer is set to 780 and turns.
    // Clamping as well as turning keeps it in range after a long frame, and stops the next,
    // shorter step from finding it still outside and turning it again.
    at.x += Engine::Time::deltaTimeF() * timerDirection * (kPointerMaxX - kPointerMinX) / timerDuration;
    if (at.x > kPointerMaxX) {
        at.x = kPointerMaxX;
        timerDirection = -timerDirection;
    } else if (at.x < kPointerMinX) {
        at.x = kPointerMinX;
        timerDirection = -timerDirection;
    }
    pointer->SetAnchoredPosition(at);
    ApplyMultiplier();
}

void UIBattleWin::ApplyMultiplier()
{
    // With no pointer the multiplier keeps its last value, initially 1, and the label shows the
    // plain haul. With the pointer at 400, a haul of 200 is shown as 1000.
    if (const Engine::RectTransform* pointer = timerCollectPointer.Get()) {
        timerMultiplier = MultiplierAt(pointer->anchoredPosition().x);
    }
    internal::SetText(timerCollectButtonText, Currency::Format(money * timerMultiplier, kMultipliedDecimals, false));
}

void UIBattleWin::OnClickCollect()
{
    // Testing and setting the flag in one step makes the first click win, on whichever button it
    // lands. The pointer may keep running after a plain collect, since `Finish(false)` ignores the
    // multiplier.
    if (std::exchange(collecting, true)) return;
    SoundManager::PlaySound(SoundManager::SoundEventType::CLICK);
    EnableButtons(false);
    Drosk::Ads::AdManager::ShowInterstitial(Drosk::Ads::AdVariantReference(kCollectInterstitial),
                                            [self = Engine::Ref<UIBattleWin>(*this)] {
                                                if (UIBattleWin* screen = self.Get()) screen->Finish(false);
                                            });
}

void UIBattleWin::OnClickCollectX3()
{
    if (std::exchange(collecting, true)) return;
    SoundManager::PlaySound(SoundManager::SoundEventType::CLICK);
    EnableButtons(false);
    // The multiplier under the pointer now is the one paid, whatever this frame's step would have made of it.
    if (timerRunning && !timerBarStopped) ApplyMultiplier();
    // From now on `Update` returns early, so `timerMultiplier` still holds the clicked value when
    // `Finish` reads it after the video.
    timerBarStopped = true;
    Drosk::Ads::AdManager::ShowRewarded(
        Drosk::Ads::AdVariantReference(kCollectVideo),
        [self = Engine::Ref<UIBattleWin>(*this)](bool watched) {
            if (UIBattleWin* screen = self.Get()) screen->Finish(watched);
        },
        "");
}

void UIBattleWin::Finish(bool multiplied)
{
    // Kept apart from `collecting`, which is already true when an ad callback arrives. This flag
    // is what stops a second call from charging and paying again.
    if (std::exchange(finished, true)) return;
    if (IRewardedActions* platform = UpwardHook<IRewardedActions>::Current()) platform->OnDidRewardedAction();
    Money& purse = Currencies::money();
    // The price is charged once and is not multiplied: with a price of 100, a haul of 250 and a
    // factor of 3, the purse changes by -100 and then +750, 650 in all.
    purse.Add(-CardGameManager::selectedPrice());
    double factor = 1;
    if (multiplied) factor = Switch(kUseTimerMultiplier) ? timerMultiplier : kFixedMultiplier;
    purse.Add(money * factor);
    GameEvents::LevelComplete(kLevelId);
    FTUEManager::SetFTUEComplete(true);
    GlobalScene* root = GlobalScene::instance.Get();
    // The purse, the level report and the tutorial mark are already settled here, so a missing
    // root costs only the change of scene.
    if (root == nullptr) {
        Engine::Debug::LogError(kNoSceneRoot, this);
        return;
    }
    root->GoToShop();
}

void UIBattleWin::PreloadShop()
{
    if (sceneLoadOperation) return;
    sceneLoadOperation = Engine::SceneManager::LoadSceneAsync(kShopScene, Engine::LoadSceneMode::Additive);
    if (!sceneLoadOperation) return;  // not registered: the engine logged it
    sceneLoadOperation->allowSceneActivation = false;
    StartRoutine(LoadShop(Engine::Ref<UIBattleWin>(*this)));
}

// Static with the reference as a parameter, so the coroutine frame owns its own copy. The screen
// is looked up again on every frame, because it may be destroyed while the routine is suspended.
Engine::Routine UIBattleWin::LoadShop(Engine::Ref<UIBattleWin> self)
{
    for (;;) {
        UIBattleWin* screen = self.Get();
        if (screen == nullptr) co_return;
        const std::shared_ptr<Engine::AsyncOperation> load = screen->sceneLoadOperation;
        if (!load || load->isDone()) co_return;
        if (load->progress() >= kPreloadWaitProgress) {
            if (screen->gameShouldProgress) {
                load->allowSceneActivation = true;
            } else {
                screen->sceneIsReady = true;
            }
        }
        co_await Engine::NextFrame{};
    }
}

}  // namespace Game
