#pragma once

#include <vector>

#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/cards/levels/LevelProgressionManager.h"
#include "game/foundation/screens/UIBaseScreen.h"

namespace Game {

class SetCard;

// The card-set screen
// ===================
//
// In the card-set mode (remote "uselevelProgressionMode") the shop shows the current set of
// `LevelProgressionManager`: one tile per required card, the owned ones first (bound to a copy of the player's
// saved copy, so the saved instance is never re-labelled), the missing ones as silhouettes, a glow on cards obtained
// since the screen last recorded the set, and the set's title. A complete set can be sold for its price ("SELL: "
// and the price), or for three times the price after the rewarded video "RV_CARD_SET_X3"; a sale moves on to the
// next set, shown 0.5 s of real time later. While the set is incomplete and the first trade is done, the first
// missing card can be had at once for the rewarded video "RV_CARD_SET_GET_NOW". The last set is a sentinel the
// screen never shows.
//
// The screen refreshes at every shop visit (`GameEvents::onShopShown`, followed from its creation so that it hears
// the visit's first raise), after a sale and after a granted card. A sale runs only while the set is complete and
// not yet sold, so a late video callback pays nothing twice. The level is stored at a sale, at a granted card and
// when a refresh finds an owned card missing from the saves. Main thread.

/// The shop screen of the current card set.
class UILevelSetDisplay final : public UIBaseScreen {
public:
    using UIBaseScreen::Show;

    /// Starts the sale label; the price follows.
    static constexpr const char* kSalePrefix = "SELL: ";
    /// The placement of the triple sale.
    static constexpr const char* kSaleX3Placement = "RV_CARD_SET_X3";
    /// The placement of a missing card got at once.
    static constexpr const char* kGetNowPlacement = "RV_CARD_SET_GET_NOW";
    /// What a video sale pays, in prices.
    static constexpr int kSaleX3Multiplier = 3;
    /// Seconds of real time between a sale and the refresh that shows the next set.
    static constexpr double kRefreshAfterSaleSeconds = 0.5;
    /// Seconds of real time between two checks of the rewarded videos while one is not available.
    static constexpr double kRewardedPollSeconds = 1;

    Engine::Ref<SetCard> setCardTemplate;  ///< The tile template (an inactive object built from a template).
    Engine::Ref<Engine::Text> salePrice;
    Engine::Ref<Engine::Text> saleRVPrice;  ///< Not read by the game.
    Engine::Ref<Engine::Text> TitleEmboss;
    Engine::Ref<Engine::Text> Title;
    Engine::Ref<Engine::Button> saleButton;
    Engine::Ref<Engine::Button> saleRVButton;  ///< The triple sale.
    Engine::Ref<Engine::Button> getNowButton;
    std::vector<Engine::Ref<SetCard>> setCards;  ///< The tiles shown.
    /// Copies of the current set's required cards as they were when last recorded.
    std::vector<LevelProgressionManager::RequiredCard> previousState;

    /// The screen of the loaded shop scene, or none.
    static inline Engine::InstanceSlot<UILevelSetDisplay> instance;

    /// Rebuild the tiles, texts and buttons from the current set; hide instead once the set is sold or on the last
    /// set.
    void Refresh();
    /// Show the screen, except on the last set.
    void Show() override;
    /// Activate (true) or deactivate every tile.
    void ToggleDisplay(bool on);
    /// Record copies of the current set's required cards.
    void SetPreviousState();
    /// Sell the complete set for its price.
    void OnClickSell();
    /// Sell the complete set for three times its price after a watched rewarded video.
    void OnClickSellX3();
    /// Grant the first missing card after a watched rewarded video.
    void ClickGetCardNow();
    /// Hide the screen.
    void OnClickClose();
    /// Make the rewarded buttons clickable exactly while their videos are available; while one is not, check again
    /// 1 s of real time later (only while the screen exists).
    void GetRv();

protected:
    /// The base creation and publish `instance`; in the card-set mode follow `GameEvents::onShopShown` with
    /// `Refresh` and record the set.
    void OnCreated() override;

private:
    // Whether the current level is the last (the sentinel), or there are no levels.
    [[nodiscard]] static bool OnTheLastLevel();
    // Pay `multiplier` prices for the current set when it is complete and not yet sold, then move on.
    static void Sell(int multiplier, Engine::Ref<UILevelSetDisplay> screen);
};

}  // namespace Game
