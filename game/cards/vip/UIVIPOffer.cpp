/*
 * Runs one offer from the rolled card to the payout. Show rolls the card and resets the flags, the
 * end of the show animation binds the view, and a watched video goes through Unlock, which either
 * claims at once or arms the scratch watch in Update. ClaimCard pays, saves and closes; claiming
 * and declining both end in Hide, and the shop returns when the hide animation is over. The remote
 * switch and the card look are read again at each step, while isClaimed, isBound and polling carry
 * state between the calls.
 */
#include "game/cards/vip/UIVIPOffer.h"

#include <string>

#include "engine/Debug.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/ScratchCard.h"
#include "engine/ui/ScratchCardManager.h"
#include "game/cards/binder/Binder.h"
#include "game/cards/hooks/ICurrencies.h"
#include "game/cards/internal/RemoteSwitches.h"
#include "game/cards/shop/ShopShelf.h"
#include "game/cards/view/Card.h"
#include "game/foundation/ads/AdManager.h"
#include "game/foundation/hooks/UpwardHook.h"
#include "game/foundation/parameters/RemoteParameterManager.h"
#include "game/foundation/scheduler/CInvoker.h"
#include "game/foundation/screens/ShopScreenHook.h"
#include "game/foundation/sound/SoundManager.h"

namespace Game {

namespace {

using Drosk::Ads::AdManager;
using Drosk::Ads::AdVariantReference;

// Real seconds between two looks at the video's availability.
constexpr double kRvPollSeconds = 1;

bool UseScratch()
{
    return RemoteParameterManager::GetConfig("useVIPCardScratch").boolValue;
}

bool VideoAvailable()
{
    // Asking has an effect of its own: IsRewardedAvailable may report a no-fill to the SDK, so an
    // extra call can mean an extra report.
    return AdManager::IsRewardedAvailable(AdVariantReference(UIVIPOffer::kPlacement), "");
}

void SetActive(Engine::GameObject* object, bool active)
{
    if (object != nullptr) object->SetActive(active);
}

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active)
{
    SetActive(object.Get(), active);
}

// A reference that yields no object is skipped, so callers need no null check of their own.
template <class T>
void ShowObjectOf(const Engine::Ref<T>& component, bool active)
{
    if (T* target = component.Get()) target->gameObject().SetActive(active);
}

void SetInteractable(const Engine::Ref<Engine::Button>& button, bool on)
{
    if (Engine::Button* target = button.Get()) target->interactable = on;
}

void EnableImage(const Engine::Ref<Engine::Image>& image, bool on)
{
    if (Engine::Image* target = image.Get()) target->enabled = on;
}

// Show or hide the parent of a scratch surface, which holds the surface with its manager.
void ShowParentOf(Engine::ScratchCard* surface, bool on)
{
    if (surface != nullptr && surface->transform().parent() != nullptr)
        surface->transform().parent()->gameObject().SetActive(on);
}

void ShowShop(bool on)
{
    if (ShopScreenHook::Toggles* shop = ShopScreenHook::Current()) {
        shop->ShowButtons(on);
        shop->ShowOverlayCam(on);
    }
}

}  // namespace

void UIVIPOffer::OnCreated()
{
    UIBaseScreen::OnCreated();
    instance = *this;
}

Card* UIVIPOffer::OfferView() const
{
    return internal::IsAlternativeCards() ? cardToOfferAlt.Get() : cardToOffer.Get();
}

Engine::ScratchCard* UIVIPOffer::Surface() const
{
    return internal::IsAlternativeCards() ? scratchCardAlt.Get() : scratchCard.Get();
}

Engine::ScratchCardManager* UIVIPOffer::SurfaceManager() const
{
    return internal::IsAlternativeCards() ? scratchCardAltManager.Get() : scratchCardManager.Get();
}

void UIVIPOffer::Show()
{
    const CardDatabase::RolledCard vip = CardDatabase::GetVIPCard();
    // Without a candidate the method leaves before it touches anything: the shelf stays as it is
    // and no screen opens.
    if (!vip.cardMetaData || !vip.cardInstanceData) return;

    ShopShelf::isActive() = false;
    // The polling flag is not reset here: a poll scheduled by an earlier offer may still be due,
    // and clearing the flag would let GetRv start a second chain beside it.
    scratchRVWatched = false;
    isClaimed = false;
    isBound = false;
    EnableImage(boxBG, true);
    EnableImage(boxBGInner, true);
    SetActive(scratchWheel, false);

    rolledCard = {vip.cardMetaData, vip.cardInstanceData, false};
    // Both views are hidden whatever the look; the current one comes back in
    // OnShowAnimationFinished, or in Unlock when the card has to be scratched free.
    ShowObjectOf(cardToOffer, false);
    ShowObjectOf(cardToOfferAlt, false);

    const bool scratch = UseScratch();
    if (Engine::Text* title = titleText.Get()) title->text = scratch ? "Mystery Card!" : "Rare Card!";
    if (Engine::Button* button = rvButton.Get()) {
        if (auto* label = button->gameObject().GetComponentInChildren<Engine::Text>(true))
            label->text = scratch ? "REVEAL" : "GET IT!";
    }
    SetActive(preScratchcard, scratch);
    if (scratch) {
        if (Engine::ScratchCard* surface = Surface()) {
            surface->Init();
            // A brush of size zero keeps the surface from being scratched before the video; Unlock
            // sets it to {1, 1}.
            surface->SetBrushScale({0, 0});
            ShowParentOf(surface, true);
        }
    } else {
        // Both surfaces are hidden, as either may still be up from an earlier scratch offer.
        ShowParentOf(scratchCard.Get(), false);
        ShowParentOf(scratchCardAlt.Get(), false);
    }

    ShowObjectOf(rvButton, true);
    ShowObjectOf(loseItButton, true);
    ShowObjectOf(scratchClaimButton, false);
    SetInteractable(loseItButton, true);
    SetInteractable(scratchClaimButton, true);
    UIBaseScreen::Show();

    // This comes after the base show because GetRv returns at once while the screen is not
    // visible, and then no poll would start.
    const bool available = VideoAvailable();
    SetInteractable(rvButton, available);
    if (!available) GetRv();
    ShowShop(false);
}

void UIVIPOffer::GetRv()
{
    if (isClaimed || !isVisible()) return;  // this offer is over: nothing to keep in step
    const bool available = VideoAvailable();
    SetInteractable(rvButton, available);
    // One poll at a time: when an offer closes and another opens within the second, the waiting
    // poll serves the new one.
    if (available || polling) return;
    polling = true;
    CInvoker::InvokeDelayed(
        [self = Engine::Ref<UIVIPOffer>(*this)] {
            UIVIPOffer* offer = self.Get();
            if (offer == nullptr) return;
            // Cleared before the call, or GetRv would take this poll for a pending one and the
            // chain would end here.
            offer->polling = false;
            offer->GetRv();
        },
        kRvPollSeconds, "");
}

void UIVIPOffer::Bind()
{
    Card* view = OfferView();
    if (view == nullptr || isBound || !rolledCard.cardMetaData) return;
    std::shared_ptr<CardPackMetaData> pack;
    // Without a database the pack stays null and the view is bound with no pack.
    if (CardDatabase* database = CardDatabase::instance.Get())
        pack = database->FindPacketOfTier(rolledCard.cardMetaData->minimumPacketTier);
    view->SetMetaData(pack, rolledCard.cardMetaData, rolledCard.cardInstanceData);
    if (internal::IsAlternativeCards()) view->SetShinyForAlt();
    isBound = true;
}

void UIVIPOffer::OnShowAnimationFinished()
{
    UIBaseScreen::OnShowAnimationFinished();
    if (isClaimed) return;  // the claim bound the card already
    Bind();
    Card* view = OfferView();
    if (view == nullptr) return;
    // With scratching on, the view is not shown here; Unlock shows it when the brush starts to
    // work.
    if (!UseScratch()) view->gameObject().SetActive(true);
    SetActive(view->newCard, true);
    SetActive(view->shinyCard, true);
    SetActive(view->firstEdition, true);
}

void UIVIPOffer::OnClickGetCard()
{
    SoundManager::PlaySound(SoundManager::SoundEventType::CLICK);
    AdManager::ShowRewarded(
        AdVariantReference(kPlacement),
        [self = Engine::Ref<UIVIPOffer>(*this)](bool watched) {
            UIVIPOffer* offer = self.Get();
            if (offer == nullptr || !watched || offer->isClaimed) return;  // a late video pays nothing twice
            offer->Unlock();
        },
        "");
}

void UIVIPOffer::Unlock()
{
    if (!UseScratch()) {
        // Silent, because OnClickGetCard has already played the click.
        ClaimCard(true);
        return;
    }
    scratchRVWatched = true;
    ShowObjectOf(rvButton, false);
    ShowObjectOf(loseItButton, false);
    if (Engine::ScratchCard* surface = Surface()) surface->SetBrushScale({1, 1});
    if (Card* view = OfferView()) view->gameObject().SetActive(true);
    SetActive(preScratchcard, false);
    EnableImage(boxBG, false);
    EnableImage(boxBGInner, false);
    SetActive(scratchWheel, true);
}

void UIVIPOffer::Update()
{
    if (!scratchRVWatched || !isVisible()) return;
    const Engine::ScratchCardManager* manager = SurfaceManager();
    // The limit itself is not enough: at 0.8 the wait goes on, at 0.81 the claim button appears
    // and the flag is cleared, which ends the watch.
    if (manager == nullptr || manager->EraseProgress() <= kClaimFraction) return;
    ShowObjectOf(scratchClaimButton, true);
    scratchRVWatched = false;
}

void UIVIPOffer::ClaimCard(bool isSilent)
{
    if (isClaimed || !rolledCard.cardMetaData) return;
    // Set before anything is paid, so a second call returns at the guard above.
    isClaimed = true;
    scratchRVWatched = false;
    SetInteractable(rvButton, false);
    SetInteractable(loseItButton, false);
    SetInteractable(scratchClaimButton, false);
    if (!isSilent) SoundManager::PlaySound(SoundManager::SoundEventType::CLICK);

    Bind();  // before the show ends: the value paid is the value shown, under the same pack
    const CardMetaData& card = *rolledCard.cardMetaData;
    const double value = rolledCard.cardInstanceData->GetValue(card, false);
    // Paying and saving do not depend on each other: with no currency hook registered, the card is
    // still saved.
    if (ICurrencies* currencies = UpwardHook<ICurrencies>::Current()) currencies->AddMoney(value, false);
    if (CardDatabase* database = CardDatabase::instance.Get())
        database->SavePulledCard(card, rolledCard.cardInstanceData);
    Engine::Debug::Log("saved card gen: " + std::to_string(card.generation));
    if (UseScratch()) {
        if (Engine::ScratchCardManager* manager = SurfaceManager()) manager->ResetScratchCard();
    }
    Hide();
}

void UIVIPOffer::OnClickLoseit()
{
    Hide();
}

void UIVIPOffer::Hide()
{
    UIBaseScreen::Hide();
    ShowObjectOf(cardToOffer, false);
    ShowObjectOf(cardToOfferAlt, false);
    // ClaimCard saves the card before it calls Hide, so the recount runs after the save.
    Binder::RefreshSleevesForCount();
}

void UIVIPOffer::OnHideAnimationFinished()
{
    UIBaseScreen::OnHideAnimationFinished();
    // Gives back what Show switched off, and only now, so the shop stays out of the way while the
    // offer is still closing.
    ShowShop(true);
    ShopShelf::isActive() = true;
    if (Engine::Animator* animator = anim.Get()) animator->Play("Idle");
    if (Engine::Image* box = boxBG.Get()) box->transform().SetLocalScale({1, 1, 1});
}

}  // namespace Game
