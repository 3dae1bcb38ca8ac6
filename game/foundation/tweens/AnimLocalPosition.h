#pragma once

#include "engine/math/Vector3.h"
#include "game/foundation/tweens/BaseAnimate.h"
#include "game/foundation/tweens/internal/LineTween.h"

namespace Game {

/// Moves its object's local position in a straight line, on game time.
class AnimLocalPosition final : public internal::LineTween<BaseAnimate, internal::LineSpace::Local> {
public:
    /// Duration of the overloads that take none, in seconds.
    static constexpr float kDefaultTime = 0.5f;

    void Animate(const Engine::Vector3& startPos, const Engine::Vector3& endPos);
    void Animate(const Engine::Vector3& startPos, const Engine::Vector3& endPos, float time);
    void Animate(const Engine::Vector3& startPos, const Engine::Vector3& endPos, float time, float delay);
    void Animate(const Engine::Vector3& startPos, const Engine::Vector3& endPos, float time, float delay,
                 AnimCallback callback);
    /// Move over `kDefaultTime` after `delay` seconds.
    void Animate(float delay, const Engine::Vector3& startPos, const Engine::Vector3& endPos);
};

}  // namespace Game
