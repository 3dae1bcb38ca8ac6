#pragma once

#include <memory>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cards/database/CardDatabase.h"
#include "game/cards/hooks/HookRef.h"
#include "game/foundation/screens/UIBaseScreen.h"
#include "game/trade/screens/ICardFan.h"

namespace Game {

// The win screen
// ==============
//
// Every trade ends on `UIBattleWin`: the haul, the cards the player ends with (or got new) in a fan of their own,
// and the collect buttons. It shows once per battle (`Show`; again while shown is ignored). Its buttons come alive
// 0.75 s of real time after it shows: the plain collect always, the multiplied ones (the fixed x3, or the timer
// button) only while a rewarded video of "RV_COLLECTX3" is available, checked then and every second of real time
// until one is.
//
// With the remote switch "useTimerMultiplier" a pointer runs to and fro over an 800-pixel bar (from 20 to 780 in
// `timerDuration` seconds of game time) and the multiplied collect pays the multiplier under it: x5 in the middle,
// x3 around, x2 at the ends. Without it the multiplied collect pays x3.
//
// Collecting happens once: the first click disables the buttons; the plain one shows the interstitial "I_COLLECT",
// the multiplied one the rewarded video "RV_COLLECTX_MULTIPLIER", and either ends in `Finish`, which charges the
// price captured when the pack was bought (`CardGameManager.selectedPrice`), pays the haul (once when the video was
// not watched), reports the "Trading" completion, marks the first trade done and goes back to the shop. Main thread.

/// The result screen of the trade: haul, cards, and the plain, x3 and timer collects.
class UIBattleWin final : public UIBaseScreen {
public:
    using UIBaseScreen::Show;

    /// Ad placements: the plain collect's interstitial, the multiplied collect's video, and the placement whose
    /// availability enables the multiplied buttons.
    static constexpr const char* kCollectInterstitial = "I_COLLECT";
    static constexpr const char* kCollectVideo = "RV_COLLECTX_MULTIPLIER";
    static constexpr const char* kCollectAvailability = "RV_COLLECTX3";
    /// The level completion a collect reports.
    static constexpr const char* kLevelId = "Trading";
    /// Remote switches, read at every use.
    static constexpr const char* kUseTimerMultiplier = "useTimerMultiplier";
    static constexpr const char* kUseAlternativeEndScreen = "useAlternativeEndScreen";
    /// Real seconds from `Show` to live buttons.
    static constexpr double kButtonsDelaySeconds = 0.75;
    /// What the fixed multiplied collect pays.
    static constexpr int kFixedMultiplier = 3;
    /// The timer bar, in pixels of the pointer's anchored x: its width and the ends the pointer turns at.
    static constexpr float kBarWidth = 800.0f;
    static constexpr float kPointerMinX = 20.0f;
    static constexpr float kPointerMaxX = 780.0f;
    /// Where the card fan sits under its parent: y by layout, z fixed.
    static constexpr float kFanY = 0.13f;
    static constexpr float kFanYAlternative = 0.6f;
    static constexpr float kFanZ = 1.48f;
    /// The alternative layout's line.
    static constexpr const char* kProfitLabel = "PROFIT: ";
    static constexpr const char* kSpentLabel = "SPENT: ";
    static constexpr Engine::Color kProfitColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Engine::Color kSpentColor{1.0f, 0.0f, 0.0f, 1.0f};
    /// The scene the uncalled preload loads.
    static constexpr const char* kShopScene = "ShopGame";
    /// The error line of a collect with no scene root to go back through.
    static constexpr const char* kNoSceneRoot = "UIBattleWin: no scene root; the shop cannot be loaded.";

    Engine::Ref<Engine::Text> moneyAmount;          ///< The haul, in the simple info box.
    Engine::Ref<Engine::Text> newCardsAmount;       ///< The number of entries of the list given to `Show`.
    std::vector<CardDatabase::Cards> newCards;      ///< The cards the fan shows.
    HookRef<ICardFan> newCardsFan;                  ///< The screen's own fan; none: no cards are laid out.
    Engine::Ref<Engine::Button> collectButtonX3;    ///< The fixed x3 collect.
    Engine::Ref<Engine::Text> collectButtonX3Text;  ///< Three times the haul.
    Engine::Ref<Engine::Button> collectButton;      ///< The plain collect.
    Engine::Ref<Engine::GameObject> timerCollectBar;
    Engine::Ref<Engine::RectTransform> timerCollectPointer;  ///< Runs over the bar; its anchored x is read.
    Engine::Ref<Engine::Button> timerCollectButton;
    Engine::Ref<Engine::Text> timerCollectButtonText;  ///< The haul times the multiplier under the pointer.
    bool timerBarStopped = false;                      ///< The pointer stands (a multiplied collect froze it).
    int timerMultiplier = 1;                           ///< The multiplier under the pointer.
    double money = 0;                                  ///< The haul being collected.
    Engine::Ref<Engine::GameObject> simpleInfoBox;
    Engine::Ref<Engine::GameObject> altInfoBox;
    Engine::Ref<Engine::Text> valueDifferentialLabel;            ///< Profit or spending, in the alternative box.
    float timerDuration = 1;                                     ///< Seconds of game time for one crossing of the bar.
    bool sceneIsReady = false;                                   ///< The preloaded shop waits for `gameShouldProgress`.
    bool gameShouldProgress = false;                             ///< The preloaded shop may come in.
    std::shared_ptr<Engine::AsyncOperation> sceneLoadOperation;  ///< The preload's load; none until it starts.

    /// The win screen of the loaded trade scene, or none.
    static inline Engine::InstanceSlot<UIBattleWin> instance;

    /// Return the multiplier of the timer bar at the pointer's anchored x: with p = x / 800 in float, above 0.8
    /// x2, above 0.575 x3, above 0.425 x5, above 0.2 x3, else x2.
    [[nodiscard]] static int MultiplierAt(float pointerX);

    /// Show the haul `amount` and the cards of `newCards` (each entry with `showAllCards`, else the first entry of
    /// each design); ignored while the screen is visible. Hand cards stop being draggable and the multiplied buttons
    /// take no presses. The buttons come alive 0.75 s of real time later, when the fan also lays the cards out by
    /// value, lowest first.
    void Show(double amount, const std::vector<CardDatabase::SavedCard>& newCards, bool showAllCards);
    /// The plain collect: click sound, buttons off, the interstitial, then `Finish(false)`. Only the first collect
    /// of either kind counts.
    void OnClickCollect();
    /// The multiplied collect (the x3 and the timer button): click sound, buttons off, the pointer frozen, the
    /// rewarded video, then `Finish` with whether it was watched. Only the first collect counts.
    void OnClickCollectX3();
    /// Once per screen, in this order: report a rewarding action to the platform, charge the price captured when
    /// the pack was bought, pay the haul times 1 (not `multiplied`), the timer's multiplier (with
    /// "useTimerMultiplier") or 3, report the level "Trading", mark the first trade done and go back to the shop.
    void Finish(bool multiplied);
    /// Load the shop scene beside this one with its activation held back: once it waits at 0.9 it comes in as soon
    /// as `gameShouldProgress` is set, and `sceneIsReady` says it waits. No path of the game starts it.
    void PreloadShop();

protected:
    /// The base creation and publish `instance`.
    void OnCreated() override;
    /// Run the timer pointer while the timer shows and is not stopped.
    void Update() override;

private:
    void ButtonsAlive();
    void ApplyMultiplier();
    static Engine::Routine LoadShop(Engine::Ref<UIBattleWin> self);

    bool timerRunning = false;  // `Show` started the pointer (with "useTimerMultiplier")
    float timerDirection = 1;   // +1 to the right, -1 to the left
    bool collecting = false;    // a collect was clicked: the buttons stay off
    bool finished = false;      // `Finish` ran
};

}  // namespace Game
