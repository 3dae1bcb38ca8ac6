#pragma once

#include <memory>

#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/screens/ShopScreenHook.h"
#include "game/foundation/screens/UIBaseScreen.h"

namespace Game {

class CardPackMetaData;

/// The pack shop's screen: the buy button with the selected shelf's price, the double-shiny offer of a rewarded
/// video, the odds panel of level-card progression and the first-time helps. Buying hands the stage runner on to
/// the booster pick; the price is charged only when the trade's haul is collected. Other screens hide and show its
/// buttons and overlay camera through `ShowButtons` and `ShowOverlayCam` (also as the foundation's
/// `ShopScreenHook`, which it sets when created). Main thread.
///
/// The animator carries, beside the screen states, the bools "Buy", "ButtonTimesTwo" and "Battle" and the state
/// "HelpVIP" on layer 4 (`AddControllerParts`).
class UIShopScreen final : public UIBaseScreen, public ShopScreenHook::Toggles {
public:
    /// The screen's name among the screen animators.
    static constexpr const char* kScreenName = "UIShopScreen";
    /// The rewarded placement of the double-shiny offer.
    static constexpr const char* kDoubleShinyPlacement = "RV_TIMES_TWO_SHINY_CHANCE";
    /// Real seconds between polls for a rewarded video.
    static constexpr double kRvPollSeconds = 0.5;
    /// The buy button's label for the premium pack.
    static constexpr const char* kOpenVipLabel = "Open VIP Pack";
    /// Preference keys.
    static constexpr const char* kFirstTimeBinderKey = "first.time.binder";
    static constexpr const char* kFirstTimeHelpShopKey = "first.time.help.shop";
    static constexpr const char* kFirstTimeHelpVipKey = "first.time.help.vip";
    /// The animator layer of "HelpVIP".
    static constexpr int kHelpVipLayer = 4;

    /// The shop screen of the loaded shop scene, or none.
    static inline Engine::InstanceSlot<UIShopScreen> instance;

    Engine::Ref<Engine::Button> buyButton;             ///< Buys the selected shelf's pack; its label shows the price.
    Engine::Ref<Engine::Button> battleButton;          ///< Made interactable by `Show`; nothing else.
    Engine::Ref<Engine::Button> rvButton;              ///< The double-shiny offer.
    Engine::Ref<Engine::Image> TitleBg;                ///< The odds panel's title background.
    Engine::Ref<Engine::GameObject> firstTimeHelp;     ///< The first-visit help over the shelves.
    Engine::Ref<Engine::GameObject> firstTimeVIPHelp;  ///< The help towards a premium pack to open.
    Engine::Ref<Engine::GameObject> uiOverlayCam;      ///< The overlay camera's object; may be none.
    Engine::Ref<Engine::GameObject> uiCardStats;       ///< The odds panel.
    Engine::Ref<Engine::GameObject> buttonCoinIcon;    ///< The coin beside the buy button's price.
    Engine::Ref<Engine::Text> battlePrizeValue;        ///< Not used by the game.
    Engine::Ref<Engine::Text> PackTitle;               ///< "<id> Pack".
    Engine::Ref<Engine::Text> ShinyChance;             ///< "<n>% Chance SHINY".
    Engine::Ref<Engine::Text> RareChance;              ///< "<n>% Chance Rare" by tier.
    Engine::Ref<Engine::Text> FirstEdChance;           ///< "<n>% Chance First Edition".
    Engine::Color TitleBGCol1;                         ///< Title colours of pack tiers 1 to 6.
    Engine::Color TitleBGCol2;
    Engine::Color TitleBGCol3;
    Engine::Color TitleBGCol4;
    Engine::Color TitleBGCol5;
    Engine::Color TitleBGCol6;

    /// Add the flags and the "HelpVIP" layer to the shop screen's controller of this run (once).
    static void AddControllerParts();

    /// Set up the buy button for the selected shelf: hide the shop help ("first.time.help.shop" = 1); for the
    /// premium pack hide the coin and read "Open VIP Pack", else show the coin and the price; "Buy" and
    /// "ButtonTimesTwo" on; `GetRv`; buy interactable exactly when the price is affordable; the double-shiny button
    /// shown exactly when it is affordable and remote "useDoubleShinyChance" is on.
    void ShowBuy();
    /// Fill the odds panel for `pack` (level-card progression only).
    void OnSelectedPacket(const std::shared_ptr<CardPackMetaData>& pack);
    /// Buy the selected shelf's pack and move on to the booster pick.
    void OnClickBuyButton();
    /// Offer the double shiny chance for a rewarded video; watched, it buys.
    void OnClickTimesTwoChance();
    /// Keep the double-shiny button interactable in step with the video's availability, polling every 0.5 s of real
    /// time while none is ready and the button shows; nothing once the screen is gone.
    void GetRv();
    /// Show the VIP help and play "HelpVIP" on layer 4.
    void ShowVIPHelp();
    /// Set the animator bool "Battle".
    void ShowBattle(bool on);
    /// Return whether the rating, settings or binder screen is visible.
    [[nodiscard]] static bool CheckPopupsShowing();

    /// Show the buttons (`on`, unless a popup shows): the odds panel in level-card progression with a selected
    /// shelf, the buy button, and the double-shiny button when remote "useDoubleShinyChance" is on.
    void ShowButtons(bool on) override;
    /// Show the overlay camera (`on`, unless a popup shows), when there is one.
    void ShowOverlayCam(bool on) override;

    using UIBaseScreen::Show;
    /// Buy and battle interactable; the double-shiny button hidden with remote "useDoubleShinyChance" off; `GetRv`.
    /// Does not run the base show.
    void Show() override;

protected:
    /// Hide the odds panel, publish, hide the buttons and the overlay camera while shelves are inactive, the base
    /// creation, the helps by their preferences, the double-shiny button by its switch; listen to
    /// `onSelecetedPacket` until destroyed.
    void OnCreated() override;
};

}  // namespace Game
