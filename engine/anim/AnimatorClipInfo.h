#pragma once

#include <memory>

#include "engine/anim/AnimationClip.h"

namespace Engine {

/// A clip that a layer plays now and its share of the layer's pose.
struct AnimatorClipInfo {
    std::shared_ptr<const AnimationClip> clip;  ///< The clip (shared with the controller).
    float weight = 0;                           ///< 0..1; below 1 while a cross-fade runs.
};

}  // namespace Engine
