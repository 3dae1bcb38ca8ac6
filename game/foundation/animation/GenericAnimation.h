#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Animator.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "game/foundation/animation/AnimationPreset.h"
#include "game/foundation/scheduler/CInvoker.h"

namespace Game {

// Generic animation
// =================
//
// Plays the clips of a character's `AnimationPreset` by type through its animator and reports two moments of each
// clip to the caller: the hit, when the clip's event "OnAnimationHit" fires, and the completion, `clipLength` real
// seconds after the start (on `CInvoker`, whatever the speed or time scale) or earlier when the clip's event
// "OnAnimationFinished" fires. A clip that ends without its hit reports the hit just before the completion.
//
// One clip is current at a time. Playing with override finishes the current clip first (its hit and completion
// run), playing without override while one plays is ignored. A cancelled clip (`CancelAnimation`, or one replaced
// by `SetAnimationTime`) never runs its caller's actions and its scheduled finish is dropped. When an action of a
// clip finished by a new play starts yet another clip, the outer play wins: that clip is cancelled.
//
// The component sits on the animator's object, so the clips' events reach it; the scheduled finish holds a `Ref`,
// so a character destroyed mid-clip just never completes. Main thread.

/// Plays a character's preset clips by type, with a hit and a completion action per clip.
class GenericAnimation : public Engine::Behaviour, public Engine::IAnimationEventReceiver {
public:
    /// Starts the error line of a type the preset does not list; the type and the object follow.
    static constexpr const char* kUnknownType = "GenericAnimation: the preset lists no animation of type '";

    Engine::Ref<Engine::Animator> animator;   ///< The character's animator; none: clips run without a pose.
    std::shared_ptr<AnimationPreset> preset;  ///< The clips; none lists no type.
    /// Raised at every start of a clip: type, speed, override flag, completion action, hit action.
    Engine::Event<std::string, float, bool, std::function<void()>, std::function<void()>> onAnimationPlay;
    /// Raised at every pose by `SetAnimationTime`: type and normalized time.
    Engine::Event<std::string, float> onAnimationSetTime;
    std::function<void()> onAnimationEventHit;       ///< Runs once at the next hit, after the caller's hit action.
    std::function<void()> onAnimationEventFinished;  ///< Runs once at the next finish, after the completion.

    /// End the current clip without running any action: hide its props, forget it and its scheduled finish, clear
    /// `forcePlaying` and set the animator's speed back to 1.
    virtual void CancelCurrentAnimation();
    /// As `CancelCurrentAnimation`.
    virtual void CancelAnimation();
    /// Return, for an empty type, whether any clip plays; otherwise whether the current clip (played or posed) is
    /// of `type`.
    [[nodiscard]] virtual bool IsPlayingAnimation(const std::string& type) const;
    /// Play the clip of `type` at `speed` from its start; see the header. A type the preset does not list logs an
    /// error and changes nothing.
    virtual void PlayAnimation(const std::string& type, float speed, bool overrideCurrentForce,
                               std::function<void()> completion, std::function<void()> hit);
    /// Play at speed 1 with override.
    virtual void PlayAnimation(const std::string& type, std::function<void()> completion, std::function<void()> hit);
    /// Cancel what plays, then pose the character at normalized `time` of the clip of `type` (speed 0), without
    /// the playing flag or a scheduled finish. A type the preset does not list logs an error and changes nothing.
    virtual void SetAnimationTime(const std::string& type, float time);
    /// The hit of the current clip: run the caller's hit action, then `onAnimationEventHit`, each once.
    virtual void OnAnimationHit();
    /// The end of the current clip: drop the scheduled finish, report a hit not reported yet, cancel the clip,
    /// then run its completion and `onAnimationEventFinished`, each once.
    virtual void OnAnimationFinished();

    /// Return whether a clip plays.
    [[nodiscard]] bool forcePlaying() const { return playing; }
    /// Return the current clip (played or posed), or null.
    [[nodiscard]] const AnimationPreset::AnimationData* currentAnimData() const { return current; }
    /// Return the handle of the pending scheduled finish, or none.
    [[nodiscard]] const std::optional<CInvoker::CallHandle>& lastFinishedCall() const { return scheduledFinish; }

    /// Take the animation events "OnAnimationHit" and "OnAnimationFinished".
    bool OnAnimationEvent(const Engine::AnimationEvent& animationEvent) override;

protected:
    /// Drop the scheduled finish.
    void OnDestroy() override;

private:
    // Return the clip of `type` in `source`, or null after logging the error line.
    AnimationPreset::AnimationData* FindOrReport(const std::shared_ptr<AnimationPreset>& source,
                                                 const std::string& type);
    // Make `data` of `source` the current clip and show its props.
    void MakeCurrent(AnimationPreset::AnimationData& data, std::shared_ptr<AnimationPreset> source);
    void ForgetScheduledFinish();

    AnimationPreset::AnimationData* current = nullptr;  // an entry of `currentPreset`
    std::shared_ptr<AnimationPreset> currentPreset;     // keeps `current` alive if `preset` is replaced
    bool playing = false;                               // `forcePlaying`
    std::uint64_t clipGeneration = 0;                   // raised whenever a clip starts or stops being current
    std::optional<CInvoker::CallHandle> scheduledFinish;
    std::function<void()> onAnimationHit;       // the caller's, for the current clip
    std::function<void()> onAnimationFinished;  // the caller's, for the current clip
};

}  // namespace Game
