#pragma once

#include "engine/math/Vector3.h"
#include "game/foundation/tweens/BaseAnimateUnscaledTime.h"
#include "game/foundation/tweens/internal/LineTween.h"

namespace Game {

/// Moves its object's world position in a straight line at a given speed, on real time: the run lasts the
/// distance over the speed (a zero distance ends at the first frame).
class AnimPositionConstantSpeed final
    : public internal::LineTween<BaseAnimateUnscaledTime, internal::LineSpace::World> {
public:
    /// Move at `speed` units a second.
    void Animate(const Engine::Vector3& startPos, const Engine::Vector3& endPos, float speed);
    void Animate(const Engine::Vector3& startPos, const Engine::Vector3& endPos, float speed, AnimCallback callback);
};

}  // namespace Game
