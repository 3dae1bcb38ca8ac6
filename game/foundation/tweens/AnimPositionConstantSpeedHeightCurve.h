#pragma once

#include "engine/math/Vector3.h"
#include "game/foundation/tweens/BaseAnimate.h"
#include "game/foundation/tweens/internal/LineTween.h"

namespace Game {

/// Moves its object's world position from a start to an end at a given speed along an arc that rises `height`
/// units above the straight line at its middle (world up times height times sin(pi t)), on game time.
class AnimPositionConstantSpeedHeightCurve final : public internal::LineTween<BaseAnimate, internal::LineSpace::World> {
public:
    /// Move at `speed` units a second (measured along the straight line).
    void Animate(const Engine::Vector3& startPos, const Engine::Vector3& endPos, float speed, float height);
    void Animate(const Engine::Vector3& startPos, const Engine::Vector3& endPos, float speed, float height,
                 AnimCallback callback);
    /// As above, with `process` run every frame with the progress.
    void Animate(const Engine::Vector3& startPos, const Engine::Vector3& endPos, float speed, float height,
                 AnimProcess process, AnimCallback callback);

protected:
    void OnAnimUpdate(float dt) override;

private:
    float height = 0;
};

}  // namespace Game
