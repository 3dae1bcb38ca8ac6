#pragma once

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Animator.h"
#include "engine/anim/IAnimationEventReceiver.h"

namespace Game {

/// Lets a clip's events show, hide or destroy an object: "EnableObject", "DisableObject" and "DestroyObject" act on
/// `referenceObject`, which is this component's own object unless the builder names another. Main thread.
class AnimCallbacks : public Engine::Behaviour, public Engine::IAnimationEventReceiver {
public:
    Engine::Ref<Engine::GameObject> referenceObject;  ///< The object acted on; none at creation: this object.

    /// Hide `referenceObject`.
    void DisableObject();
    /// Show `referenceObject`.
    void EnableObject();
    /// Destroy `referenceObject` at the end of the frame.
    void DestroyObject();

    /// Take the events "DisableObject", "EnableObject" and "DestroyObject".
    bool OnAnimationEvent(const Engine::AnimationEvent& animationEvent) override;

protected:
    /// Default `referenceObject` to this object; take the own animator.
    void Awake() override;

    Engine::Ref<Engine::Animator> anim;  ///< This object's animator, taken at creation; may be none.
};

}  // namespace Game
