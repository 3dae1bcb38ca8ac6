#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/ParticleSystem.h"
#include "game/foundation/screens/UIBaseScreen.h"

namespace Game {

// The pull-complete screen and the loading overlays
// =================================================
//
// `UILevelCompleteScreen` lives in the persistent game scene, built before `GlobalScene`, so the overlay covers the
// root's first switch to the shop and stays up across every scene switch until the next scene hides it. It is the
// foundation's `UpwardHook<ILoadingOverlay>`: the stage runner, the scene root and the trade table reach the two
// overlays through it, and both do nothing while the screen does not exist.
//
// - "Loading" (`ShowLoading(true)`): the label reads "Loading" and the trading banner is hidden.
// - Finding a partner (`ShowLoadingOpponent`): the label reads "Finding Trade Partner..." with the flag disabled
//   and the opponent's hand hidden; after the search (real time) the label empties, the banner names a made-up
//   partner (`OpponentManager::GetRandomUser`) with its flag, and the hand gives a thumbs up.
//
// The pull-complete view itself (`Show`, `OnClickCollect`) shows the pull's total haul; no flow of the game opens
// it. Main thread.

/// The pull-complete screen and the static loading overlays that cover scene switches.
class UILevelCompleteScreen final : public UIBaseScreen {
public:
    using UIBaseScreen::Show;

    static constexpr const char* kLoadingText = "Loading";
    static constexpr const char* kFindingPartnerText = "Finding Trade Partner...";
    static constexpr const char* kThumbUpState = "Thumb Up";
    static constexpr const char* kTitleText = "Pull Complete";
    static constexpr const char* kMessageText = "Total Haul";
    /// The mini-game the collect button loads.
    static constexpr const char* kBattleGame = "Battle";

    Engine::Ref<Engine::Button> collectButton;
    Engine::Ref<Engine::Text> title;
    Engine::Ref<Engine::Text> message;
    Engine::Ref<Engine::Text> total;                             ///< The pull's value.
    std::vector<Engine::Ref<Engine::ParticleSystem>> particles;  ///< Played when the view shows.
    Engine::Ref<Engine::GameObject> loading;                     ///< The overlay object.
    Engine::Ref<Engine::Text> loadingLabel;
    Engine::Ref<Engine::GameObject> tradingBanner;  ///< The found partner's banner.
    Engine::Ref<Engine::Text> opponentNameLabel;
    Engine::Ref<Engine::Image> flagImage;
    Engine::Ref<Engine::Animator> playerHandAnim;    ///< Not read by the game.
    Engine::Ref<Engine::Animator> opponentHandAnim;  ///< Its object is the opponent's hand; plays "Thumb Up".

    /// The screen of the persistent game scene, or none.
    static inline Engine::InstanceSlot<UILevelCompleteScreen> instance;

    /// Show the "Loading" overlay (true) or hide the overlay. Nothing without the screen.
    static void ShowLoading(bool on);
    /// Show the finding-a-partner overlay, which names the partner after `searchingDelay` seconds of real time
    /// (only while the screen exists). Nothing without the screen.
    static void ShowLoadingOpponent(float searchingDelay);

    /// Show the pull-complete view: the overlay hidden, the collect button live, the particles playing, the title,
    /// the message and the pull's total haul with 1 decimal, and the success haptics.
    void Show() override;
    /// Disable the buttons and hide; once hidden, cover with "Loading" while the mini-games reload and the battle
    /// loads, then hide the overlay.
    void OnClickCollect();

protected:
    /// The base creation, publish `instance`, and register as the foundation's loading overlay.
    void OnCreated() override;

private:
    void NamePartner();
};

}  // namespace Game
