#pragma once

#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/foundation/screens/UIBaseScreen.h"

namespace Game {

/// The card viewer's screen: the value of the card on top and the pack's running total (both counted up), the card
/// number and the progress bar, the swipe hint, and the continue and try-again buttons that the last card brings in.
///
/// The animator's booleans "Next" and "TryAgain" present the two buttons and "Background" the backdrop; the
/// screen's scene data decides how. Amounts show as `Currency.Format(amount, 2, false)` of the cards' currency hook
/// (empty text while none is registered). Main thread.
class UIViewCardsScreen final : public UIBaseScreen {
public:
    /// Placement of the try-again video.
    static constexpr const char* kTryAgainPlacement = "RV_PACK_OPEN_TRY_AGAIN";
    /// Placement of the interstitial on the way to the trade table.
    static constexpr const char* kContinuePlacement = "I_TRADE";
    /// Game seconds a value counts up.
    static constexpr float kCountSeconds = 0.5f;
    /// The animator's booleans: the continue button, the try-again button, the backdrop.
    static constexpr const char* kNextBool = "Next";
    static constexpr const char* kTryAgainBool = "TryAgain";
    static constexpr const char* kBackgroundBool = "Background";

    /// Give `screenObject` the screen animator of "UIViewCardsScreen" (`ScreenAnimators`) with the three booleans
    /// added to its controller, and return it. Call before the screen wakes.
    static Engine::Animator& AddAnimator(Engine::GameObject& screenObject);

    /// The screen while its object lives.
    static inline Engine::InstanceSlot<UIViewCardsScreen> instance;
    Engine::Ref<Engine::Button> sellButton;           ///< Continue to the trade table (`OnClickSellButton`).
    Engine::Ref<Engine::Button> tryAgainButton;       ///< Open the pack again for a video (`onClickTryAgain`).
    Engine::Ref<Engine::Text> valueText;              ///< The value of the card on top.
    Engine::Ref<Engine::Text> totalText;              ///< The pack's running total.
    Engine::Ref<Engine::Text> cardNumberCurrent;      ///< The number of the card on top.
    Engine::Ref<Engine::Text> cardNumberTotal;        ///< "/" and the cards per pack.
    Engine::Ref<Engine::GameObject> help;             ///< The swipe hint.
    Engine::Ref<Engine::Slider> completionSlider;     ///< Cards revealed over cards per pack.
    int cardCount = 1;                                ///< Cards revealed so far.
    Engine::Ref<Engine::GameObject> duplicateBanner;  ///< Scene object the game does not read.
    double total = 0;                                 ///< The pack's running value, in coins.

    using UIBaseScreen::Show;
    /// Make the continue button clickable and show the screen.
    void Show() override;
    /// Count `valueText` from 1 to `amount` and `totalText` from `total` on by `amount` (stopping earlier counts);
    /// `total` and `CardGameManager.totalPullValue` grow by `amount`.
    void SetValue(double amount);
    /// Set the bar to `cardCount` / cards per pack.
    void UpdateProgressBar();
    /// Add 1 to `cardCount` and update the bar.
    void IncreaseCardCount();
    /// Bring in the continue button (animator "Next").
    void ShowSell();
    /// Bring in the try-again button (animator "TryAgain").
    void ShowTryAgain();
    /// Bring in the backdrop (animator "Background").
    void ShowBG();
    /// Continue: the "I_TRADE" interstitial, level "OpenPack" complete, and the next stage 0.2 s of real time later.
    void OnClickSellButton();
    /// Try again: a rewarded video; watched, the same pack is opened again at a doubled shiny chance.
    void onClickTryAgain();

protected:
    /// Publish `instance`, the base creation, the card number texts, the try-again button and the bar.
    void OnCreated() override;

private:
    void SetBool(const char* name, bool value) const;
    static Engine::Routine Count(Engine::Ref<Engine::Text> text, double start, double finish, float seconds);

    Engine::RoutineHandle countingValue;
    Engine::RoutineHandle countingTotal;
};

}  // namespace Game
