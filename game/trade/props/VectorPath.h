#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/math/Vector3.h"

namespace Game {

/// A walkable path through the world positions of its points, in order: the queue's line and its exits. Its total
/// length is measured once, at the first use, so points are placed before that. A path needs two points; with fewer
/// it answers its one point (or the origin) and no heading. Main thread.
class VectorPath final : public Engine::Behaviour {
public:
    /// A place on the path and the heading there.
    struct Placement {
        Engine::Vector3 position;   ///< World position.
        Engine::Vector3 direction;  ///< Unit heading of the segment, or zero on a segment shorter than 0.00001.
    };

    std::vector<Engine::Ref<Engine::Transform>> points;  ///< The path's points, set by the scene builder.

    /// Return the sum of the distances between consecutive points, measured once and cached.
    [[nodiscard]] float totalLength();
    /// Return the position and heading `distance` along the path (clamped to 0..`totalLength`). Past the last
    /// segment: the last point with the last segment's heading.
    [[nodiscard]] Placement GetPositionAndDirection(float distance);
    /// Return the position `distance` along the path.
    [[nodiscard]] Engine::Vector3 GetPosition(float distance);

private:
    [[nodiscard]] std::vector<Engine::Vector3> Positions() const;

    float _pathLength = -1;  // -1 until measured
};

}  // namespace Game
