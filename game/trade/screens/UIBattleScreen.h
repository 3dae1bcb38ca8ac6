#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Sprite.h"
#include "game/foundation/motion/SimpleAnimation.h"
#include "game/foundation/screens/UIBaseScreen.h"
#include "game/trade/battle/IBattleOverlay.h"

namespace Game {

// The battle overlay
// ==================
//
// `UIBattleScreen` is what the player reads over the trade table while the battle runs: the trade gauge (an arrow
// that swings from 240 degrees when only the player offers to 359 when only the opponent does, and the value counter
// of what the player gains), the first-trade prompts, the opponent's displeasure bubble, the skip button, the hint
// that a released card will be played and the notice that the opponent has no cards left. The rules (`TradingGame`)
// drive it as their `IBattleOverlay`; the skip button is bound to `TradingGame.SkipTrade` by the scene.
//
// The gauge runs one animation at a time, over 0.3 s of game time: a new update or reset replaces the running one
// and starts from the angle and value on screen. The displeasure counter climbs one stage per raise; the raise that
// reaches the last stage asks the rules, once per battle, to end the trade, and a raise past it leaves the last stage
// on screen. Main thread.

/// The overlay during the battle: gauge, prompts, displeasure, skip button, play hint and no-cards notice.
class UIBattleScreen final : public UIBaseScreen, public IBattleOverlay {
public:
    using UIBaseScreen::Show;

    /// One stage of the opponent's displeasure: the emoji in the bubble and the messages it picks from.
    struct DispleasureStage {
        std::shared_ptr<Engine::Sprite> emoji;  ///< May be none: the bubble keeps its image empty.
        std::vector<std::string> messages;      ///< One is picked at random; none: an empty message.
    };

    /// Seconds of game time of one gauge animation.
    static constexpr float kGaugeSeconds = 0.3f;
    /// The arrow's local z angle at index 0, and its swing up to index 1 (degrees).
    static constexpr float kArrowLowDegrees = 240.0f;
    static constexpr float kArrowSwingDegrees = 119.0f;
    /// The index the gauge shows for a table worth nothing (a non-finite index) and after a reset.
    static constexpr float kMiddleIndex = 0.5f;
    /// The remote switches read when the overlay is created.
    static constexpr const char* kUseSkipButton = "useTradingSkipButton";
    static constexpr const char* kUseValueCounter = "useTradingValueCounter";
    /// The error line of a win with no win screen in the scene.
    static constexpr const char* kNoWinScreen = "UIBattleScreen: the scene has no win screen; the haul is lost.";

    Engine::Ref<Engine::GameObject> playCard;            ///< Shown while a dragged card is over the play line.
    Engine::Ref<Engine::GameObject> noCardsLeftUI;       ///< The notice that the opponent has no cards left.
    Engine::Ref<Engine::Button> skipButton;              ///< Ends the trade at once; bound by the scene.
    Engine::Ref<Engine::Transform> tradeArrow;           ///< The gauge's arrow; its local z angle shows the index.
    Engine::Ref<Engine::Text> valueDifferenceText;       ///< What the player gains, E - P, signed.
    Engine::Ref<Engine::GameObject> valueCounterObject;  ///< Holds the counter; kept upright every frame.
    Engine::Ref<Engine::GameObject> introFTUE;           ///< The four prompts of the first trade.
    Engine::Ref<Engine::GameObject> addCardFTUE;
    Engine::Ref<Engine::GameObject> requestCardFTUE;
    Engine::Ref<Engine::GameObject> acceptOfferFTUE;
    Engine::Ref<Engine::Image> opponentReactionImage;  ///< The emoji; its parent is the speech bubble.
    Engine::Ref<Engine::Text> opponentReactionMessage;
    std::vector<DispleasureStage> displeasureStages;  ///< In order; the scene's content.
    int opponentDispleasureStage = 0;                 ///< Stages reached so far; 0 is calm.
    float previousDifferentialValue = 0;              ///< The value difference of the last finished gauge update.

    /// The overlay of the loaded trade scene, or none.
    static inline Engine::InstanceSlot<UIBattleScreen> instance;

    /// Return the arrow's local z angle for `tradeScoreIndex`: 240 + 119 x index degrees, the middle for a
    /// non-finite index.
    [[nodiscard]] static float ArrowAngle(float tradeScoreIndex);
    /// Return the value counter's text for `value`: "+" and the value with no decimals (`Currency.Format`) from 0
    /// up, the formatted value alone below ("-1,500", "+0", "+1k").
    [[nodiscard]] static std::string ValueDifferenceText(float value);

    /// Hide the four prompts of the first trade.
    void HideFTUE();

    void ShowIntroFTUE(bool on) override;
    void ShowAddCardFTUE(bool on) override;
    void ShowRequestCardFTUE(bool on) override;
    void ShowAcceptOfferFTUE(bool on) override;
    /// Animate the arrow to `ArrowAngle(tradeScoreIndex)` and the counter to `valueDifference`; once done, keep
    /// `valueDifference` in `previousDifferentialValue`.
    void UpdateTradeGauge(float tradeScoreIndex, float valueDifference) override;
    /// Animate the arrow to the middle (299.5 degrees) and the counter to 0.
    void ResetTradeGauge() override;
    /// Show the next stage: its emoji, a random message and the bubble's appearance again; then, on reaching the
    /// last stage, a failure haptic when it is stage 1, else a light, medium or heavy haptic for stage 1, 2, or 3
    /// and above. A raise past the last stage changes nothing. Return true exactly when this raise reached the last
    /// stage for the first time (with no stages, the first raise, which shows nothing).
    [[nodiscard]] bool IncreaseDispleasure() override;
    /// Set the displeasure counter back to 0; the bubble stays as it is.
    void ResetDispleasure() override;
    void ShowNoCardsLeft(bool on) override;
    void ShowPlayCard(bool on) override;
    void ShowPanel(bool on) override;
    /// Show the scene's win screen (`UIBattleWin.Show`); without one, log `kNoWinScreen`.
    void ShowWin(double amount, const std::vector<CardDatabase::SavedCard>& newCards, bool showAllCards) override;

protected:
    /// The base creation, publish `instance`; the skip button shows only once the first-trade tutorial is complete
    /// and "useTradingSkipButton" is on, the value counter only with "useTradingValueCounter"; the play hint hides.
    void OnCreated() override;
    /// Keep the value counter upright whatever its parents do (after their animators ran).
    void LateUpdate() override;

private:
    void ShowPrompt(const Engine::Ref<Engine::GameObject>& prompt, bool on);
    void AnimateGauge(float angle, float value);
    void SetGauge(float angle, float value);

    Engine::Ref<SimpleAnimation> gauge;  // the running gauge animation, replaced by the next
    float shownDifferentialValue = 0;    // the counter's value on screen, where the next animation starts
    bool lastStageReached = false;       // the rules were told once; the trade is ending
};

}  // namespace Game
