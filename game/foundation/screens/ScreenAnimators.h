#pragma once

#include <concepts>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "game/foundation/screens/UIBaseScreen.h"

namespace Game {

/// Gives screens their animators: per screen one controller with "Idle" (the default, looping), "Show" ending in
/// the event "OnShowAnimationFinished" and "Hide" ending in "OnHideAnimationFinished", played on real time so that
/// screens end their animations while the game's time scale is 0.
///
/// The lengths of each screen's states are authored in content/ ("Game/screenAnimators", an object whose keys are
/// screen names and whose values give "Show", "Hide" and "Idle" in seconds). A screen that has no entry there, or
/// one that is malformed, plays the default lengths; that is logged. Each controller is built once per run and
/// shared by every screen of that name (kept in the resources registry). Main thread.
class ScreenAnimators {
public:
    /// The seconds each state of a screen takes (at animator speed 1).
    struct Timings {
        float showSeconds = 0.3f;   ///< "Show", which ends with "OnShowAnimationFinished".
        float hideSeconds = 0.25f;  ///< "Hide", which ends with "OnHideAnimationFinished".
        float idleSeconds = 0.3f;   ///< One loop of "Idle".
    };
    /// The authored timings by screen name.
    using Table = std::map<std::string, Timings, std::less<>>;

    /// The resource path of the authored timings.
    static constexpr std::string_view kTimingsResource = "Game/screenAnimators";

    /// Return the controller of `screenName`, built from its authored timings on first use in this run.
    [[nodiscard]] static std::shared_ptr<Engine::AnimatorController> Controller(std::string_view screenName);
    /// Return a new screen controller named `name` with these timings.
    [[nodiscard]] static std::shared_ptr<Engine::AnimatorController> Build(std::string name, const Timings& timings);
    /// Return the timings authored at `resource`. A missing or malformed resource is logged and gives none; a
    /// malformed entry is logged and left out.
    [[nodiscard]] static Table LoadTimings(std::string_view resource = kTimingsResource);

    /// Give `screenObject` the animator of `screenName` on real time (its existing animator, or a new one), and
    /// return it. Call before the screen wakes, so that `OnCreated` finds it.
    static Engine::Animator& AddAnimator(Engine::GameObject& screenObject, std::string_view screenName);
    /// Give `screenObject` the animator of `screenName`, then a new `T` screen showing `panel` (a child of it, with
    /// its content built already), and return the screen. The screen wakes with its panel set, also when built
    /// inside a frame; fields of `T` that its `OnCreated` reads are set in the same scene or template builder.
    template <class T>
    requires std::derived_from<T, UIBaseScreen>
    static T& AddScreen(Engine::GameObject& screenObject, std::string_view screenName, Engine::GameObject& panel)
    {
        // Inside a frame a behaviour added to an active object wakes at once: hold the object until the panel is set.
        const bool active = screenObject.activeSelf();
        if (active) screenObject.SetActive(false);
        AddAnimator(screenObject, screenName);
        T& screen = screenObject.AddComponent<T>();
        screen.panel = panel;
        if (active) screenObject.SetActive(true);
        return screen;
    }
};

}  // namespace Game
