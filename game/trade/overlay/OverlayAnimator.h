#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"

namespace Game {

/// The main overlay's animator: the screen states of "UIHUD" (authored lengths in "Game/screenAnimators") on the
/// base layer, and one layer per part flag. Each part layer rests in "Hidden" and goes to "Shown" while its bool is
/// on and back while it is off; entering a state sends "OnOverlayPartShown" or "OnOverlayPartHidden" with the flag's
/// name, which `OverlayParts` turns into its part's object showing or not. The controller is built once per run and
/// shared. Screens animate on real time, so the overlay follows its flags while the game's time scale is 0. Main
/// thread.
class OverlayAnimator {
public:
    /// The overlay's bool parameters, one per part.
    static constexpr std::array<std::string_view, 6> kFlags = {"ShowMoney",         "ShopButton",  "BinderButton",
                                                               "AchievementButton", "WheelButton", "SettingsButton"};
    /// The event a part layer sends when it enters "Shown"; its text argument is the flag.
    static constexpr std::string_view kShownEvent = "OnOverlayPartShown";
    /// The event a part layer sends when it enters "Hidden"; its text argument is the flag.
    static constexpr std::string_view kHiddenEvent = "OnOverlayPartHidden";
    /// Seconds a part takes to come in or go out.
    static constexpr float kPartSeconds = 0.2f;

    OverlayAnimator() = delete;

    /// Return the overlay's controller, built on first use in this run.
    [[nodiscard]] static std::shared_ptr<Engine::AnimatorController> Controller();
    /// Give `overlayObject` an animator playing the overlay's controller on real time (its existing animator, or a
    /// new one), and return it. Call before the overlay wakes, so that its creation finds it.
    static Engine::Animator& AddAnimator(Engine::GameObject& overlayObject);
};

}  // namespace Game
