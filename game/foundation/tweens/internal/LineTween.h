#pragma once

#include "engine/Transform.h"
#include "engine/math/Vector3.h"

namespace Game::internal {

/// Which position of its object a line tween moves.
enum class LineSpace { World, Local };

/// A tween on `Base` (`BaseAnimate` or `BaseAnimateUnscaledTime`) that moves its object along the straight line
/// from `startPos` to `endPos`: the point at progress t is lerp(startPos, endPos, t). Main thread.
template <class Base, LineSpace kSpace>
class LineTween : public Base {
protected:
    /// Set the line for the next run.
    void SetLine(const Engine::Vector3& start, const Engine::Vector3& end)
    {
        startPos = start;
        endPos = end;
    }
    /// Return the line's length, in world units.
    [[nodiscard]] float Length() const { return Engine::Vector3::Distance(startPos, endPos); }
    /// Return the point at progress `t`.
    [[nodiscard]] Engine::Vector3 PointAt(float t) const { return Engine::Vector3::LerpUnclamped(startPos, endPos, t); }
    /// Put the object at `point`.
    void Place(const Engine::Vector3& point) const
    {
        if constexpr (kSpace == LineSpace::Local) {
            this->transform().SetLocalPosition(point);
        } else {
            this->transform().SetPosition(point);
        }
    }

    void OnAnimUpdate(float dt) override { Place(PointAt(dt)); }

    Engine::Vector3 startPos;
    Engine::Vector3 endPos;
};

}  // namespace Game::internal
