#pragma once

#include "engine/math/Vector3.h"
#include "game/foundation/tweens/BaseAnimateUnscaledTime.h"
#include "game/foundation/tweens/internal/LineTween.h"

namespace Game {

/// Moves its object's world position in a straight line, on real time.
class AnimPosition final : public internal::LineTween<BaseAnimateUnscaledTime, internal::LineSpace::World> {
public:
    /// Duration of the overload that takes none, in seconds.
    static constexpr float kDefaultTime = 1.0f;

    void Animate(const Engine::Vector3& startPos, const Engine::Vector3& endPos);
    void Animate(const Engine::Vector3& startPos, const Engine::Vector3& endPos, float time);
    void Animate(const Engine::Vector3& startPos, const Engine::Vector3& endPos, float time, AnimCallback callback);
};

}  // namespace Game
