#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/anim/IAnimationEventReceiver.h"

namespace Game {

/// Shows and hides the main overlay's parts as its animator's part layers enter "Shown" and "Hidden"
/// (`OverlayAnimator`). Sits on the overlay's object beside the animator. Main thread.
class OverlayParts final : public Engine::Behaviour, public Engine::IAnimationEventReceiver {
public:
    /// One part: the flag that shows it and its object.
    struct Part {
        std::string flag;                        ///< One of `OverlayAnimator::kFlags`.
        Engine::Ref<Engine::GameObject> target;  ///< Shown while the flag's layer is in "Shown"; may die first.
    };

    std::vector<Part> parts;  ///< Set by the scene builder; several parts may share a flag.

    /// Take "OnOverlayPartShown" and "OnOverlayPartHidden": every part of the event's flag shows or hides.
    bool OnAnimationEvent(const Engine::AnimationEvent& animationEvent) override;
};

}  // namespace Game
