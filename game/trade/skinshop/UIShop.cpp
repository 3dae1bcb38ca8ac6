/*
 * Runs the skin shop around the skin being shown: `SetShopSet` copies a set and a skin into the
 * screen's fields, rebuilds the tiles, then has `RefreshButtons` choose the action button. Tiles
 * keep their own copies and call back into `SetShopSet` when selected. Button actions read
 * `currentSkin` at the press, so label, charge and unlock agree as long as each change of that
 * field is followed by a refresh. `selectedSkin` names the list that activation writes to and must
 * change together with `currentSkin`; `currentSkinType` tracks the tab in front.
 */
#include "game/trade/skinshop/UIShop.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/KeyCode.h"
#include "game/cards/sets/UILevelSetDisplay.h"
#include "game/cards/shop/ShopShelf.h"
#include "game/cards/shop/UIShopScreen.h"
#include "game/foundation/ads/AdManager.h"
#include "game/foundation/parameters/RemoteParameterManager.h"
#include "game/trade/currency/Currencies.h"
#include "game/trade/currency/Currency.h"
#include "game/trade/currency/Money.h"
#include "game/trade/overlay/UIHUD.h"

namespace Game {

namespace {

using Skin = SkinManager::Skin;

constexpr const char* kLookingForNewOutfit = "Looking forwards through shop items to find a 'new' outfit";

bool Switch(const char* id)
{
    return RemoteParameterManager::GetConfig(id).boolValue;
}

void SetLabel(const Engine::Component& widget, const std::string& text)
{
    if (Engine::Text* label = widget.gameObject().GetComponentInChildren<Engine::Text>(true)) label->text = text;
}

// Does nothing for a reference that is empty or whose object is gone, so callers can pass scene
// parts without testing them first.
template <class T>
void SetShown(const Engine::Ref<T>& part, bool shown)
{
    if (T* alive = part.Get()) {
        // Decided at compile time: a game object is switched directly, while a component is
        // switched through the object that carries it.
        if constexpr (std::is_same_v<T, Engine::GameObject>) {
            alive->SetActive(shown);
        } else {
            alive->gameObject().SetActive(shown);
        }
    }
}

// The onboarding offer: 5000, or the amount when below that, seen in single precision and truncated; never below 0,
// so a negative balance neither pays the player nor reads as affordable.
int OnboardingPrice()
{
    const auto amount = static_cast<float>(Currencies::money().amount());
    // Capping before the conversion to int keeps a huge balance from overflowing it. An amount of
    // 9000 gives 5000, 3200 gives 3200, and -40 is raised to 0 on the next line.
    const double price = std::min<double>(UIShop::kOnboardingPrice, std::trunc(amount));
    return static_cast<int>(std::max(0.0, price));
}

}  // namespace

void UIShop::UnlockAndActivateSkin(SkinType skinType, const std::string& skinID)
{
    SkinManager::skinnedObject* list = SkinManager::GetSkinnedObject(skinType);
    const Skin* found = list != nullptr ? list->Find(skinID) : nullptr;
    if (found == nullptr) {
        Engine::Debug::LogError(std::string(kNoSuchSkin) + Skin::TypeName(skinType) + " - " + skinID);
        return;
    }
    // A copy, because `found` points into the skin list and the calls below run handlers that may
    // change it.
    const Skin skin = *found;
    skin.UnlockSkin();
    if (UIShop* shop = instance.Get()) {
        shop->currentSkin = skin;
        // `SetActiveSkin` finds its list through `selectedSkin`, so the type must be set before
        // the call; with the previous type left in place, the skin would be made active in another
        // list.
        shop->selectedSkin = skinType;
        shop->SetActiveSkin();
        return;
    }
    // No screen (the daily rewards may be open alone): the same three effects, so the reward is kept.
    list->SetActiveSkin(skin);
    ShopManager::onChangeSkin().Raise(skin);
}

// Each selection step below goes through `SetShopSet` and replaces the skin chosen by the step
// before, so the last one that applies decides what is seen. With the card-back switch on and a
// card back active, that is the card back; otherwise it is the active hand skin, if there is one.
void UIShop::Show()
{
    UIBaseScreen::Show();
    SetShopShowing(true);
    ActivateHero();
    SetCharacter(0);
    const ShopManager* manager = ShopManager::instance.Get();
    if (manager == nullptr) return;
    const SkinManager::skinnedObject* hands = SkinManager::GetSkinnedObject(SkinType::HAND);
    const ShopManager::ShopSet* handSet = manager->FirstSet(SkinType::HAND);
    if (const Skin* active = hands != nullptr ? hands->activeSkin() : nullptr; active != nullptr && handSet != nullptr)
        SetShopSet(*handSet, *active);
    if (!Switch(kUseCardBackShop)) {
        SetShown(handAndCardsTabs, false);
        return;
    }
    SetShown(handAndCardsTabs, true);
    const SkinManager::skinnedObject* backs = SkinManager::GetSkinnedObject(SkinType::CARD);
    const ShopManager::ShopSet* cardSet = manager->FirstSet(SkinType::CARD);
    if (const Skin* active = backs != nullptr ? backs->activeSkin() : nullptr; active != nullptr && cardSet != nullptr)
        SetShopSet(*cardSet, *active);
}

void UIShop::Hide()
{
    UIBaseScreen::Hide();
    SetShopShowing(false);
}

// Opening and closing share this one method so that they stay exact mirrors: whatever is hidden
// with `showing` true comes back with false. A part added here needs its negated value, except the
// shop's own display. Screens that are not loaded are skipped.
void UIShop::SetShopShowing(bool showing)
{
    ShopShelf::isActive() = !showing;
    if (UILevelSetDisplay* sets = UILevelSetDisplay::instance.Get();
        sets != nullptr && Switch(kUseLevelProgressionMode)) {
        sets->ToggleDisplay(!showing);
        if (showing) {
            sets->Hide();
        } else {
            sets->Show();
        }
    }
    if (UIShopScreen* shop = UIShopScreen::instance.Get()) {
        shop->ShowButtons(!showing);
        shop->ShowOverlayCam(!showing);
    }
    if (UIHUD* hud = UIHUD::instance.Get()) {
        hud->ShowMoney(!showing);
        hud->ShowShopButton(!showing);
        hud->ShowBinderButton(!showing);
        hud->ShowAchievementButton(!showing);
        hud->ShowWheelButton(!showing);
    }
    SetShown(shopDisplay, showing);
}

void UIShop::Populate()
{
    const ShopManager* manager = ShopManager::instance.Get();
    // Without a manager the set is null, which `MakeShopItems` takes as a request to clear the
    // tiles and build none.
    MakeShopItems(manager != nullptr ? manager->FirstSet(SkinType::HAND) : nullptr, true, SkinType::HAND);
    if (Switch(kUseCardBackShop)) {
        MakeShopItems(manager != nullptr ? manager->FirstSet(SkinType::CARD) : nullptr, true, SkinType::CARD);
    } else {
        MakeShopItems(nullptr, true, SkinType::CARD);  // the card-back shop was switched off: its tiles go
    }
}

// The old tiles go before any argument is checked, so a null set, a missing template or a missing
// content area leaves the list empty rather than stale.
void UIShop::MakeShopItems(const ShopManager::ShopSet* shopSet, bool setActive, SkinType skinType)
{
    std::vector<Engine::Ref<UIShopItem>>& tiles = TilesOf(skinType);
    for (const Engine::Ref<UIShopItem>& tile : tiles) {
        UIShopItem* alive = tile.Get();
        if (alive == nullptr) continue;
        // Out of the layout at once; gone at the end of the frame, after the click that rebuilt it has finished.
        alive->gameObject().SetActive(false);
        Engine::Destroy(alive->gameObject());
    }
    tiles.clear();
    if (shopSet == nullptr) return;
    const ShopManager::ShopSet set = *shopSet;
    const UIShopItem* source = (skinType == SkinType::HAND ? handShopItemTemplate : cardShopItemTemplate).Get();
    Engine::Transform* content = (skinType == SkinType::HAND ? handContent : cardContent).Get();
    const SkinManager::skinnedObject* list = SkinManager::GetSkinnedObject(skinType);
    if (source == nullptr || content == nullptr || list == nullptr) return;
    for (const Skin& skin : list->skins) {
        UIShopItem* tile = Engine::Instantiate(*source, content);
        if (tile == nullptr) continue;
        tile->gameObject().name = skin.ID;  // found by the skin's id, as a player reads the tile
        // The template is kept inactive and its copy starts out the same way, so each tile has to
        // be switched on here to appear.
        tile->gameObject().SetActive(true);
        tile->SetItem(set, skin);
        tile->selectWhenShopOpens = setActive;
        tiles.emplace_back(*tile);
    }
}

void UIShop::SetShopSet(const ShopManager::ShopSet& shopSet, const Skin& skin)
{
    // Copies first: the caller may pass this screen's own fields or a tile that the rebuild below replaces.
    const ShopManager::ShopSet set = shopSet;
    const Skin shown = skin;
    currentSkin = shown;
    selectedShopSet = set;
    // The type comes from the set, not from the skin; `SelectedList` relies on it when the skin is
    // later compared with the active one or activated.
    selectedSkin = set.skinType;
    if (ShopManager* manager = ShopManager::instance.Get()) {
        manager->Refresh(shown.skinType);
        manager->SelectDisplayModel(shown);
    }
    // Tiles first, since `RefreshButtons` also refreshes every tile and would otherwise work on
    // the ones about to be destroyed.
    Populate();
    RefreshButtons();
}

void UIShop::SetCharacter(int direction)
{
    ShopManager* manager = ShopManager::instance.Get();
    if (manager == nullptr || manager->shopSets.empty()) return;
    const int count = static_cast<int>(manager->shopSets.size());
    characterIndex += direction;
    // With 3 sets, stepping on from index 2 gives 3 and wraps to 0; stepping back from 0 gives -1
    // and wraps to 2. A larger step is not carried over: any overshoot lands on the first or last
    // set. The check also pulls the index back into range if there are now fewer sets.
    if (characterIndex > count - 1) {
        characterIndex = 0;
    } else if (characterIndex < 0) {
        characterIndex = count - 1;
    }
    // The counter is written before the list is checked, so it moves on even when the set has no
    // skins and the skin shown stays as it was.
    if (Engine::Text* label = counterLabel.Get()) label->text = std::to_string(characterIndex + 1);
    if (Engine::Text* label = counterLabelMax.Get()) label->text = std::to_string(count);
    const ShopManager::ShopSet set = manager->shopSets[static_cast<std::size_t>(characterIndex)];
    const SkinManager::skinnedObject* list = SkinManager::GetSkinnedObject(set.skinType);
    if (list == nullptr || list->skins.empty()) return;
    const Skin first = list->skins.front();
    SetShopSet(set, first);
    manager->Refresh(first.skinType);
    manager->SelectDisplayModel(first);
    // `SetShopSet` has already refreshed the buttons, but `ShowInShop` runs after that, so the
    // refresh is repeated to draw the tiles and the button from the state it leaves.
    set.ShowInShop(first);
    RefreshButtons();
}

// Hides all the action buttons, then shows at most one. The order of the tests matters: ownership
// wins over everything, and the daily-reward flag wins over the unlock method, so a COINS skin
// with that flag offers its price only while the daily rewards are switched off.
void UIShop::RefreshButtons()
{
    SetShown(buyButton, false);
    SetShown(adButton, false);
    SetShown(ownedButton, false);
    SetShown(dailyRewardButton, false);
    if (currentSkin) {
        const Skin& skin = *currentSkin;
        if (skin.isUnlocked()) {
            if (Engine::Button* owned = ownedButton.Get()) {
                owned->gameObject().SetActive(true);
                owned->onClick.RemoveAllListeners();
                const SkinManager::skinnedObject* list = SelectedList();
                const Skin* active = list != nullptr ? list->activeSkin() : nullptr;
                // Compared by id because `currentSkin` is a copy and never has the same address as
                // the entry in the list.
                const bool isActive = active != nullptr && active->ID == skin.ID;
                SetLabel(*owned, isActive ? kActiveLabel : kSelectLabel);
                owned->interactable = !isActive;
                if (!isActive) (void)owned->onClick.AddListener(*this, [this] { SetActiveSkin(); });
            }
        } else if (skin.isDailyRewardUnlock && Switch(kUseDailyRewards)) {
            if (Engine::Button* daily = dailyRewardButton.Get()) {
                daily->gameObject().SetActive(true);
                daily->onClick.RemoveAllListeners();  // its action is the scene's
            }
        } else {
            // The meaning of `value` depends on the method: a price for COINS, the number of
            // videos needed for ADS, and for ONBOARDING a price worked out at each refresh.
            switch (skin.unlockMethod) {
                case Skin::UnlockMethod::COINS:
                    ShowBuyButton(skin.value, 0, false);
                    break;
                case Skin::UnlockMethod::ADS:
                    ShowAdButton();
                    break;
                case Skin::UnlockMethod::ONBOARDING:
                    // The price is written into the screen's copy because `BuyCurrentSkin` charges
                    // `value`, not the number on the label. With 3200 in hand, both the label and
                    // the charge become 3200.
                    currentSkin->value = OnboardingPrice();
                    ShowBuyButton(currentSkin->value, 2, true);
                    break;
                case Skin::UnlockMethod::DAILY_REWARD:
                    break;
            }
        }
    }
    SetShown(descriptionBox, false);
    if (currentSkin && currentSkin->specialAbility != Skin::SpecialAbility::NONE) {
        SetShown(descriptionBox, true);
        if (Engine::Text* text = specialAbilityDescription.Get()) text->text = currentSkin->abilityDescription;
    }
    for (auto* tiles : {&handSkinShopItems, &cardSkinShopItems}) {
        for (const Engine::Ref<UIShopItem>& tile : *tiles) {
            if (UIShopItem* alive = tile.Get()) alive->Refresh();
        }
    }
}

// The price sets just the label and whether the button can be pressed; the charge is read from
// `currentSkin` later, so callers must pass that skin's own `value`.
void UIShop::ShowBuyButton(int price, int decimals, bool onboarding)
{
    Engine::Button* buy = buyButton.Get();
    if (buy == nullptr) return;
    buy->gameObject().SetActive(true);
    SetLabel(*buy, Currency::Format(price, decimals, false));
    buy->interactable = Currencies::money().CanAfford(price);
    buy->onClick.RemoveAllListeners();
    (void)buy->onClick.AddListener(*this, [this, onboarding] { BuyCurrentSkin(onboarding); });
}

void UIShop::BuyCurrentSkin(bool onboarding)
{
    if (!currentSkin) return;
    // Changing the money runs listeners, which may show another skin; the copy makes sure the skin
    // paid for is the one unlocked.
    const Skin skin = *currentSkin;
    // A press that arrives without the money, or for a skin owned meanwhile, changes nothing.
    if (skin.isUnlocked() || !Currencies::money().CanAfford(skin.value)) return;
    Currencies::money().Add(-skin.value, false);
    skin.UnlockSkin();
    // Has to follow the unlock: the refresh then finds the skin owned and swaps the buy button for
    // the owned one.
    RefreshButtons();
    if (onboarding) HideOnboardingHelpers();
}

void UIShop::HideOnboardingHelpers()
{
    for (auto* tiles : {&handSkinShopItems, &cardSkinShopItems}) {
        for (const Engine::Ref<UIShopItem>& tile : *tiles) {
            UIShopItem* alive = tile.Get();
            if (alive == nullptr || !alive->skin || alive->skin->unlockMethod != Skin::UnlockMethod::ONBOARDING)
                continue;
            SetShown(alive->HelperIcon, false);
            // Leaves the inner loop alone, so the first onboarding tile of each tab loses its
            // helper icon, not just the first one overall.
            break;
        }
    }
}

void UIShop::ShowAdButton()
{
    UIRVButton* ad = adButton.Get();
    if (ad == nullptr || !currentSkin) return;
    ad->gameObject().SetActive(true);
    // One video watched out of three reads "WATCH", then "1/3" on a second line.
    SetLabel(*ad, "WATCH\n" + std::to_string(currentSkin->adsWatched()) + "/" + std::to_string(currentSkin->value));
    ad->SetStateButton(true, true);
    Engine::Button* press = ad->button.Get();
    if (press == nullptr) return;
    // The ad button is set up again at each refresh. Without this, two refreshes would leave two
    // listeners and one press would ask for two videos.
    press->onClick.RemoveAllListeners();
    (void)press->onClick.AddListener(*this, [this] { WatchForSkin(); });
}

void UIShop::WatchForSkin()
{
    if (!currentSkin) return;
    // The video ends in a later frame: count it for the skin pressed, whatever the screen shows by then.
    Drosk::Ads::AdManager::ShowRewarded(
        Drosk::Ads::AdVariantReference(kUnlockPlacement),
        [self = Engine::Ref<UIShop>(*this), skin = *currentSkin](bool watched) {
            if (!watched) return;
            skin.SetAdsWatched(skin.adsWatched() + 1);
            // With 3 needed and 2 counted before, this video makes 3 and unlocks the skin. Using
            // at least rather than equal still unlocks when the count is already past the target.
            if (skin.adsWatched() >= skin.value) skin.UnlockSkin();
            // The reference is empty if the screen was destroyed during the video; the count and
            // the unlock above are kept either way.
            if (UIShop* shop = self.Get()) shop->RefreshButtons();
        },
        "");
}

// Does not check that the skin is owned. Callers ensure it: the select button is wired for
// unlocked skins, and `UnlockAndActivateSkin` unlocks first.
void UIShop::SetActiveSkin()
{
    SkinManager::skinnedObject* list = SelectedList();
    if (list == nullptr || !currentSkin) return;
    const Skin skin = *currentSkin;  // handlers may show another skin on this screen
    list->SetActiveSkin(skin);
    // Raised after the list is updated, so handlers that ask for the active skin get the new one.
    ShopManager::onChangeSkin().Raise(skin);
    RefreshButtons();
}

void UIShop::ToggleSkinType()
{
    const bool toHand = currentSkinType == SkinType::CARD;
    currentSkinType = toHand ? SkinType::HAND : SkinType::CARD;
    SetShown(handScrollView, toHand);
    SetShown(cardScrollView, !toHand);
    if (Engine::Image* tab = handTabButton.Get()) {
        tab->color = toHand ? activeTabColour : inactiveTabColour;
        // The tab in front cannot be pressed. This method flips whichever tab is showing, so a
        // press on the front tab would otherwise be able to switch away from it.
        if (auto* press = tab->gameObject().GetComponent<Engine::Button>()) press->interactable = !toHand;
    }
    if (Engine::Image* tab = cardTabButton.Get()) {
        tab->color = toHand ? inactiveTabColour : activeTabColour;
        if (auto* press = tab->gameObject().GetComponent<Engine::Button>()) press->interactable = toHand;
    }
}

void UIShop::ActivateHero()
{
    Engine::Debug::Log(kLookingForNewOutfit);
    for (auto* tiles : {&handSkinShopItems, &cardSkinShopItems}) {
        for (const Engine::Ref<UIShopItem>& tile : *tiles) {
            UIShopItem* alive = tile.Get();
            if (alive == nullptr || !alive->shouldForceShowOutfit) continue;
            alive->SelectHero();
            // Must return at once: `SelectHero` rebuilds the tiles through `SetShopSet`, which
            // clears the very vector this loop is walking and invalidates its iterators.
            return;
        }
    }
}

bool UIShop::newMarkerVisible() const
{
    const ShopManager* manager = ShopManager::instance.Get();
    if (manager == nullptr) return false;
    for (const ShopManager::ShopSet& set : manager->shopSets) {
        const SkinManager::skinnedObject* list = SkinManager::GetSkinnedObject(set.skinType);
        if (list == nullptr) continue;
        if (std::any_of(list->skins.begin(), list->skins.end(), [&set](const Skin& skin) { return set.IsNew(skin); }))
            return true;
    }
    return false;
}

void UIShop::OnCreated()
{
    UIBaseScreen::OnCreated();
    // Published at creation, before `Start` builds the tiles, so `UnlockAndActivateSkin` may reach
    // a screen with no tiles yet; the refresh then has none to visit.
    instance = *this;
    SetShown(shopDisplay, false);
    SetShown(handShopItemTemplate, false);
    SetShown(cardShopItemTemplate, false);
}

void UIShop::Start()
{
    Populate();
}

void UIShop::Update()
{
    // Visibility is tested first because `Hide` also turns the other screens' buttons back on;
    // Escape pressed while the shop is closed must not do that.
    if (isVisible() && Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) Hide();
}

SkinManager::skinnedObject* UIShop::SelectedList() const
{
    // None until a set or a reward has been shown, so callers must handle null.
    return selectedSkin ? SkinManager::GetSkinnedObject(*selectedSkin) : nullptr;
}

std::vector<Engine::Ref<UIShopItem>>& UIShop::TilesOf(SkinType type)
{
    return type == SkinType::HAND ? handSkinShopItems : cardSkinShopItems;
}

}  // namespace Game
