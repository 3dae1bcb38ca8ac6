#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/screens/UIBaseScreen.h"
#include "game/trade/skinshop/ShopManager.h"
#include "game/trade/skinshop/UIRVButton.h"
#include "game/trade/skinshop/UIShopItem.h"

namespace Game {

// The skin shop
// =============
//
// A screen over the shop scene: one tile per skin, the chosen skin on the display model, one action button by the
// chosen skin's state, a description box for skins with an ability, and the hand and card-back tabs. It is opened
// by the overlay's skin-shop button and closed by its close button or the back key (Escape).
//
// The action button (`RefreshButtons`), for `currentSkin`:
//   owned, active          `ownedButton` "ACTIVE", not pressable
//   owned, not active      `ownedButton` "SELECT": makes it active (`onChangeSkin`)
//   locked, daily reward   `dailyRewardButton` while "useDailyRewards" is on (its action comes from the scene)
//   COINS                  `buyButton` with the price, pressable when affordable
//   ADS                    `adButton` "WATCH\n<watched>/<needed>": a watched "RV_SHOP_UNLOCK" video counts one
//   ONBOARDING             `buyButton` with max(0, min(5000, the amount truncated in single precision))
//   DAILY_REWARD otherwise no button
// Each refresh replaces the run-time click action of the buttons it shows, so one press runs one action. A purchase
// never activates the skin.
//
// Remote switches read at every use: "useCardBackShop" (the card-back tiles and the tabs), "useDailyRewards",
// "uselevelProgressionMode" (the card-set screen hides while the shop shows). Tiles are rebuilt by a tile's own
// click; the old ones go at the end of the frame. Main thread.

/// The skin shop screen.
class UIShop final : public UIBaseScreen {
public:
    using Skin = SkinManager::Skin;
    using SkinType = Skin::SkinType;
    using UIBaseScreen::Hide;
    using UIBaseScreen::Show;

    /// The remote switches.
    static constexpr const char* kUseCardBackShop = "useCardBackShop";
    static constexpr const char* kUseDailyRewards = "useDailyRewards";
    static constexpr const char* kUseLevelProgressionMode = "uselevelProgressionMode";
    /// The rewarded placement of one video toward an ADS skin.
    static constexpr const char* kUnlockPlacement = "RV_SHOP_UNLOCK";
    /// The labels of the owned button.
    static constexpr const char* kActiveLabel = "ACTIVE";
    static constexpr const char* kSelectLabel = "SELECT";
    /// The highest onboarding price.
    static constexpr int kOnboardingPrice = 5000;
    /// Starts the error line of `UnlockAndActivateSkin` for a skin that does not exist; "<TYPE> - <id>" follows.
    static constexpr const char* kNoSuchSkin = "Attempting to activate a non-existant skin: ";

    /// The screen of the loaded shop scene, or none.
    static inline Engine::InstanceSlot<UIShop> instance;

    /// The type of the skin list (`SkinManager::GetSkinnedObject`) of the set being shown; none before the first.
    std::optional<SkinType> selectedSkin;
    std::optional<Skin> currentSkin;                      ///< The skin being shown.
    std::optional<ShopManager::ShopSet> selectedShopSet;  ///< The set being shown.
    int characterIndex = 0;                               ///< Index into `ShopManager::shopSets`.

    Engine::Ref<Engine::GameObject> handAndCardsTabs;  ///< The tab bar.
    Engine::Ref<UIShopItem> handShopItemTemplate;      ///< Tile templates: inactive objects built from templates.
    Engine::Ref<UIShopItem> cardShopItemTemplate;
    Engine::Ref<Engine::GameObject> handScrollView;
    Engine::Ref<Engine::Transform> handContent;  ///< Where the hand tiles go.
    Engine::Ref<Engine::Image> handTabButton;    ///< The hand tab, with its button on the same object.
    Engine::Ref<Engine::GameObject> cardScrollView;
    Engine::Ref<Engine::Transform> cardContent;  ///< Where the card-back tiles go.
    Engine::Ref<Engine::Image> cardTabButton;    ///< The card-back tab, with its button on the same object.
    Engine::Color activeTabColour;
    Engine::Color inactiveTabColour;
    Engine::Ref<Engine::Button> buyButton;  ///< Its label (a text below it) shows the price.
    Engine::Ref<UIRVButton> adButton;
    Engine::Ref<Engine::Button> ownedButton;  ///< Its label reads "ACTIVE" or "SELECT".
    Engine::Ref<Engine::Button> dailyRewardButton;
    Engine::Ref<Engine::Text> counterLabel;     ///< The 1-based index of the set shown.
    Engine::Ref<Engine::Text> counterLabelMax;  ///< The number of sets.
    Engine::Ref<Engine::Text> specialAbilityDescription;
    Engine::Ref<Engine::GameObject> descriptionBox;
    Engine::Ref<Engine::GameObject> shopDisplay;   ///< The 3D display area, shown while the shop is.
    Engine::Ref<Engine::GameObject> shopPlatform;  ///< Carried for the scene.

    std::vector<Engine::Ref<UIShopItem>> handSkinShopItems;  ///< The tiles built, in list order.
    std::vector<Engine::Ref<UIShopItem>> cardSkinShopItems;
    SkinType currentSkinType = SkinType::HAND;  ///< The tab in front.

    /// Unlock the skin of `skinType` and `skinID` and make it active, raising `ShopManager::onChangeSkin`; through
    /// the screen when one exists (it then shows that skin's buttons), else without it, so a reward is never lost.
    /// An unknown skin changes nothing and logs the error above.
    static void UnlockAndActivateSkin(SkinType skinType, const std::string& skinID);

    /// Open: stop the shelves, hide the card-set screen (card-set mode), the shop's buttons and overlay camera and
    /// the overlay's five parts, show the display, select the first tile asked to show first, then show the active
    /// hand skin and, with the card-back shop on, the active card-back skin.
    void Show() override;
    /// Close: the reverse of `Show`, and hide the display.
    void Hide() override;

    /// Build the hand tiles, and the card-back tiles when "useCardBackShop" is on (else there are none).
    void Populate();
    /// Replace the tiles of `skinType` by one per skin of its list, under its content area.
    void MakeShopItems(const ShopManager::ShopSet* shopSet, bool setActive, SkinType skinType);
    /// Show `skin` of `shopSet`: on the display model, with the tiles rebuilt and the buttons refreshed.
    void SetShopSet(const ShopManager::ShopSet& shopSet, const Skin& skin);
    /// Step to the previous (-1) or next (+1) set, wrapping; 0 shows the current one again.
    void SetCharacter(int direction);
    /// Set the action button and the description box for `currentSkin`, then refresh every tile.
    void RefreshButtons();
    /// Make `currentSkin` the active skin of its list, raise `ShopManager::onChangeSkin`, refresh the buttons.
    void SetActiveSkin();
    /// Bring the other tab to the front; the skin shown stays.
    void ToggleSkinType();
    /// Select the first tile (hand tiles, then card-back tiles) whose template asks to be shown first.
    void ActivateHero();
    /// Return whether any set's list has a skin for which `ShopSet::IsNew` holds.
    [[nodiscard]] bool newMarkerVisible() const;

protected:
    /// The base creation, publish `instance`, hide the display and both tile templates.
    void OnCreated() override;
    /// Build the tiles.
    void Start() override;
    /// The back key hides the screen while its panel is active.
    void Update() override;

private:
    [[nodiscard]] SkinManager::skinnedObject* SelectedList() const;
    [[nodiscard]] std::vector<Engine::Ref<UIShopItem>>& TilesOf(SkinType type);
    void ShowBuyButton(int price, int decimals, bool onboarding);
    void ShowAdButton();
    void WatchForSkin();
    void BuyCurrentSkin(bool onboarding);
    void HideOnboardingHelpers();
    void SetShopShowing(bool showing);
};

}  // namespace Game
