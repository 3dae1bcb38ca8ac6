/*
 * Reduces the capsule to a world-space segment and a radius, each end of the segment being the
 * centre of a cap.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"
#include "engine/physics/internal/Geometry.h"

namespace Engine {

void CapsuleCollider::BuildShape(internal::Shape& shape) const
{
    const Transform& own = transform();
    const Vector3 scale = own.lossyScale();
    // An unknown direction falls back to y, which also keeps the indexing below within 0..2.
    const int axis = direction >= 0 && direction <= 2 ? direction : 1;
    const float axisScale = std::fabs(scale[axis]);
    const float radialScale = std::max(std::fabs(scale[(axis + 1) % 3]), std::fabs(scale[(axis + 2) % 3]));
    const float worldRadius = std::fabs(radius) * radialScale;
    // At least two radii, so `half` cannot be negative: at scale 1 and radius 0.5, height 2 gives
    // half 0.5, while height 0.6 is raised to 1 and leaves a ball.
    const float worldHeight = std::max(std::fabs(height) * axisScale, 2.0f * worldRadius);
    Vector3 localAxis;
    localAxis[axis] = 1.0f;
    const Vector3 worldAxis = own.rotation() * localAxis;
    const float half = worldHeight * 0.5f - worldRadius;
    shape.kind = internal::ShapeKind::Capsule;
    shape.center = own.TransformPoint(center);
    shape.rotation = own.rotation();
    shape.radius = worldRadius;
    shape.segmentA = shape.center - worldAxis * half;
    shape.segmentB = shape.center + worldAxis * half;
}

}  // namespace Engine
