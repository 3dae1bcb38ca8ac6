/*
 * Switches one overlay object and its label between plain loading and the partner search, and runs
 * the pull-complete view. The static functions reach the screen through `instance`, which
 * `OnCreated` publishes together with the adapter that other code calls through the hook. Delayed
 * work looks its target up again when it runs, because a screen or manager may be gone by then.
 * Collecting chains hide, overlay, reload and load, and each way out of that chain has to hide the
 * overlay.
 */
#include "game/cards/sets/UILevelCompleteScreen.h"

#include <string>

#include "device/HapticType.h"
#include "game/cards/hooks/ICurrencies.h"
#include "game/cards/rolling/CardGameManager.h"
#include "game/foundation/hooks/ILoadingOverlay.h"
#include "game/foundation/hooks/UpwardHook.h"
#include "game/foundation/minigames/MiniGameManager.h"
#include "game/foundation/scene/OpponentManager.h"
#include "game/foundation/scheduler/CInvoker.h"
#include "game/foundation/sound/HapticUtil.h"

namespace Game {

namespace {

constexpr int kTotalDecimals = 1;

// The foundation's view of the overlays: the screen's static operations, which do nothing without the screen.
class LoadingOverlay final : public ILoadingOverlay {
public:
    void ShowLoading(bool show) override { UILevelCompleteScreen::ShowLoading(show); }
    void ShowLoadingOpponent(float searchingDelaySeconds) override
    {
        UILevelCompleteScreen::ShowLoadingOpponent(searchingDelaySeconds);
    }
};

void SetText(const Engine::Ref<Engine::Text>& label, const std::string& text)
{
    if (Engine::Text* alive = label.Get()) {
        alive->text = text;
        alive->SetDirty();
    }
}

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active)
{
    if (Engine::GameObject* alive = object.Get()) alive->SetActive(active);
}

void HideLoading()
{
    UILevelCompleteScreen::ShowLoading(false);
}

}  // namespace

void UILevelCompleteScreen::OnCreated()
{
    UIBaseScreen::OnCreated();
    instance = *this;
    static LoadingOverlay overlay;
    // The lambda asks `instance` at every call, so the hook yields null again once the screen is
    // gone. The adapter holds no state, so one static object can serve whichever screen is
    // current.
    UpwardHook<ILoadingOverlay>::Set([]() -> ILoadingOverlay* { return instance ? &overlay : nullptr; });
}

void UILevelCompleteScreen::ShowLoading(bool on)
{
    UILevelCompleteScreen* screen = instance.Get();
    if (screen == nullptr) return;
    if (on) {
        SetText(screen->loadingLabel, kLoadingText);
        SetActive(screen->tradingBanner, false);
    }
    // Hiding leaves the label and banner as they were; the next call that shows the overlay sets
    // its own text.
    SetActive(screen->loading, on);
}

void UILevelCompleteScreen::ShowLoadingOpponent(float searchingDelay)
{
    UILevelCompleteScreen* screen = instance.Get();
    if (screen == nullptr) return;
    SetActive(screen->loading, true);
    SetText(screen->loadingLabel, kFindingPartnerText);
    if (Engine::Image* flag = screen->flagImage.Get()) flag->enabled = false;
    if (Engine::Animator* hand = screen->opponentHandAnim.Get()) hand->gameObject().SetActive(false);
    // The weak reference lets the search outlive the screen: if it is gone when the delay ends, no
    // partner is picked.
    CInvoker::InvokeDelayed(
        [self = Engine::Ref<UILevelCompleteScreen>(*screen)] {
            if (UILevelCompleteScreen* alive = self.Get()) alive->NamePartner();
        },
        searchingDelay, "");
}

void UILevelCompleteScreen::NamePartner()
{
    const OpponentManager::User partner = OpponentManager::GetRandomUser();
    SetText(loadingLabel, "");
    SetText(opponentNameLabel, partner.name);
    if (Engine::Image* flag = flagImage.Get()) {
        // The sprite is set before the image is enabled, so the previous partner's flag is not
        // shown next to the new name.
        flag->sprite = partner.flag;
        flag->enabled = true;
        flag->SetDirty();
    }
    SetActive(tradingBanner, true);
    if (Engine::Animator* hand = opponentHandAnim.Get()) {
        hand->gameObject().SetActive(true);
        hand->Play(kThumbUpState);
    }
}

void UILevelCompleteScreen::Show()
{
    SetActive(loading, false);
    if (Engine::Button* collect = collectButton.Get()) {
        collect->interactable = true;
        collect->gameObject().SetActive(true);
    }
    for (const Engine::Ref<Engine::ParticleSystem>& effect : particles) {
        if (Engine::ParticleSystem* alive = effect.Get()) alive->Play();
    }
    SetText(title, kTitleText);
    SetText(message, kMessageText);
    ICurrencies* currencies = UpwardHook<ICurrencies>::Current();
    // Without a currency service the total is left blank rather than shown unformatted.
    SetText(total, currencies != nullptr ? currencies->Format(CardGameManager::totalPullValue(), kTotalDecimals, false)
                                         : std::string());
    HapticUtil::SuccessHaptic(Device::HapticType::Success);
    UIBaseScreen::Show();
}

void UILevelCompleteScreen::OnClickCollect()
{
    EnableButtons(false);
    // The work starts in the hide callback and captures nothing, so it does not depend on this
    // screen's members.
    Hide([] {
        ShowLoading(true);
        CInvoker::InvokeDelayed(
            [] {
                MiniGameManager* games = MiniGameManager::instance.Get();
                if (games == nullptr) {  // nothing to load: the overlay would stay up for good
                    HideLoading();
                    return;
                }
                games->ReloadGames([] {
                    // The manager is looked up again because the reload may have ended its life.
                    // `HideLoading` is passed on as the completion callback, so the overlay stays
                    // up until the battle has loaded.
                    if (MiniGameManager* loaded = MiniGameManager::instance.Get()) {
                        loaded->LoadMiniGame(std::string(kBattleGame), HideLoading);
                    } else {
                        HideLoading();
                    }
                });
            },
            0, "");
    });
}

}  // namespace Game
