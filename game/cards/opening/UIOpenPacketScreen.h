#pragma once

#include <string_view>

#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Text.h"
#include "game/foundation/screens/UIBaseScreen.h"

namespace Game {

/// The pack opening's overlay with the first-time swipe hints. It shows itself when created, with the hint of the
/// mode's direction (remote "isAlternativecards": right, else down); the opener shows `helpSwipeRight` again as
/// its idle hint in both modes. Its animator has the booleans "isAlt" and "Next" and calls `OnReady` at the end of
/// its show animation. Main thread.
class UIOpenPacketScreen final : public UIBaseScreen {
public:
    using UIBaseScreen::Hide;
    using UIBaseScreen::Show;

    /// The animation event that calls `OnReady`.
    static constexpr std::string_view kOnReadyEvent = "OnReady";

    /// The animator booleans: the mode ("isAlt") and the next button's ("Next").
    static constexpr std::string_view kIsAltParameter = "isAlt";
    static constexpr std::string_view kNextParameter = "Next";

    /// The screen of the loaded shop scene, published when its object is created.
    static inline Engine::InstanceSlot<UIOpenPacketScreen> instance;

    Engine::Ref<Engine::GameObject> helpSwipeRight;  ///< The rightward hint, also the opener's idle hint.
    Engine::Ref<Engine::GameObject> helpSwipeDown;   ///< The downward hint of the vertical mode.
    Engine::Ref<Engine::GameObject> helpSwipeUp;     ///< The first-time hint shown once the screen is ready.
    Engine::Ref<Engine::Text> packNameLabel;         ///< Not used.

    /// Show the screen and the hint of the mode's direction; the animator's "isAlt" follows the mode.
    void Show() override;
    /// The end of the show animation: show `helpSwipeUp` while "Packets.Opened" is at most 2.
    void OnReady();
    /// The next button: "Next" off, hide, and once hidden advance the stage runner.
    void OnClickNext();

    /// Give `controller` (a screen controller, see `ScreenAnimators`) what this screen's animator plays with: the
    /// booleans "isAlt" and "Next" and the cue `kOnReadyEvent` at the end of "Show". Return false, changing nothing,
    /// when it has them already (the controller is shared by every load of the scene).
    static bool PrepareController(Engine::AnimatorController& controller);

    /// Take "OnReady", and the base screen's events.
    bool OnAnimationEvent(const Engine::AnimationEvent& animationEvent) override;

protected:
    /// Publish the instance, hide `helpSwipeUp`, run the base creation, then `Show`.
    void OnCreated() override;
};

}  // namespace Game
