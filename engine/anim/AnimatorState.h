#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorStateTransition.h"

namespace Engine {

/// One state of a controller layer: a named motion played at a speed, with its ways out.
struct AnimatorState {
    std::string name;                       ///< Short name, unique in its layer ("Show").
    int nameHash = 0;                       ///< `Animator::StringToHash(name)`.
    int fullPathHash = 0;                   ///< Hash of "<layer name>.<name>" ("Base Layer.Show").
    std::string tag;                        ///< Free label tested by `AnimatorStateInfo::IsTag`.
    std::shared_ptr<AnimationClip> motion;  ///< What plays; none: an empty state of length 0.
    float speed = 1;                        ///< Factor on the animator's speed for this state; 0 holds the pose.
    std::deque<AnimatorStateTransition> transitions;  ///< Checked in order; references stay valid as more are added.

    /// Return the motion's length in seconds (0 without motion).
    [[nodiscard]] float length() const { return motion ? motion->length : 0.0f; }
    /// Return whether the motion loops (false without motion).
    [[nodiscard]] bool loop() const { return motion && motion->isLooping; }
};

}  // namespace Engine
