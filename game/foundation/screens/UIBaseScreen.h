#pragma once

#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Animator.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/ui/Button.h"

namespace Game {

// Screens
// =======
//
// Every screen of the game derives from `UIBaseScreen`. A screen owns its panel (the visible part; the screen is
// visible while the panel is active), the animator on its own object and the buttons found below it, and turns the
// end of its show and hide animations into one-shot callbacks.
//
// The animator plays three states: "Show" (the panel animates in) ends with the event "OnShowAnimationFinished",
// "Hide" (the panel animates out) with "OnHideAnimationFinished", and "Idle" rests. Screens animate on real time,
// so a screen shown while the game's time scale is 0 still ends its animations; `ScreenAnimators` gives a screen
// such an animator in one call. A screen without an animator shows and hides at once through `Show` and
// `HideInstant`, but `Hide` does nothing on it and no end event ever comes.
//
// Lifecycle: Hidden (panel inactive) -> `Show` -> Showing -> "Show" ends -> Shown -> `Hide` -> Hiding (panel still
// active) -> "Hide" ends -> Hidden; `HideInstant` goes to Hidden from anywhere. Each stored callback runs at most
// once per store.
//
// Building one: author the panel active with its content, then give the object its animator and the screen with
// its panel (`ScreenAnimators::AddScreen` does both in one call) before the screen wakes; `OnCreated` collects the
// buttons active then and hides the panel when `startHidden` is set. Main thread.

/// Base of every screen: a panel shown and hidden through the animator's "Show", "Hide" and "Idle", with one-shot
/// callbacks at the end of the show and hide animations.
///
/// `Show` and `Hide` are overloaded virtuals: a subclass that overrides one form adds `using UIBaseScreen::Show;`
/// (or `Hide`) to keep the other.
class UIBaseScreen : public Engine::Behaviour, public Engine::IAnimationEventReceiver {
public:
    Engine::Ref<Engine::GameObject> panel;  ///< The visible part; set by the builder, a child of the screen.
    bool startHidden = true;                ///< Whether `OnCreated` hides the panel.

    /// Activate the panel and play "Show" from its beginning; a stored show callback stays stored.
    virtual void Show();
    /// Store `callback` (replacing an earlier one) to run once at the end of "Show", then `Show`.
    virtual void Show(std::function<void()> callback);
    /// Play "Hide" from its beginning; the panel stays active until its end. Nothing without an animator.
    virtual void Hide();
    /// Store `callback` (replacing an earlier one) to run once at the end of "Hide", then `Hide`.
    virtual void Hide(std::function<void()> callback);
    /// Play "Idle" and deactivate the panel at once; no callback runs and a stored one stays stored.
    virtual void HideInstant();
    /// End of "Hide": deactivate the panel, then run the stored hide callback once. The slot is cleared before the
    /// callback runs, so a `Hide(callback)` started from inside it keeps its own callback.
    virtual void OnHideAnimationFinished();
    /// End of "Show": run the stored show callback once (cleared first, as above).
    virtual void OnShowAnimationFinished();

    /// Make every button collected at creation interactable or not.
    void EnableButtons(bool on);
    /// Return whether the panel is active (false without a panel).
    [[nodiscard]] bool isVisible() const;

    /// Take the animation events "OnShowAnimationFinished" and "OnHideAnimationFinished".
    bool OnAnimationEvent(const Engine::AnimationEvent& animationEvent) override;

protected:
    /// The creation hook: take the animator of this object, collect the buttons active below it, and set the panel
    /// active exactly when `startHidden` is false. Overrides run this base version and publish their `instance`.
    virtual void OnCreated();

    /// Runs `OnCreated`; screens hook creation there.
    void Awake() final;

    Engine::Ref<Engine::Animator> anim;                 ///< This object's animator, taken at creation; may be none.
    std::vector<Engine::Ref<Engine::Button>> _buttons;  ///< The buttons active below the screen at creation.
    std::function<void()> showCallback;                 ///< Runs once at the next end of "Show"; may be empty.
    std::function<void()> hideCallback;                 ///< Runs once at the next end of "Hide"; may be empty.

private:
    void Play(const char* state) const;
};

}  // namespace Game
