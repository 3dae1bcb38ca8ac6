#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace Engine {

/// A capsule: a ball swept along a segment of the local axis `direction`. The height scales by that axis's scale,
/// the radius by the larger of the two other axes' scales. It collides as a row of balls along its segment.
class CapsuleCollider final : public Collider {
public:
    Vector3 center;       ///< Centre in the object's local space.
    float radius = 0.5f;  ///< Radius in local units.
    float height = 2.0f;  ///< Length from end to end, caps included, in local units; never less than 2 x radius.
    int direction = 1;    ///< Local axis of the segment: 0 x, 1 y, 2 z.

private:
    void BuildShape(internal::Shape& shape) const override;
};

}  // namespace Engine
