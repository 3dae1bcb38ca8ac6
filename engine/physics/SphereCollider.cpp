/*
 * Describes the ball to the collision code in world space, with its centre carried through the
 * object's full transform.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"
#include "engine/physics/internal/Geometry.h"

namespace Engine {

void SphereCollider::BuildShape(internal::Shape& shape) const
{
    const Transform& own = transform();
    const Vector3 scale = own.lossyScale();
    shape.kind = internal::ShapeKind::Sphere;
    shape.center = own.TransformPoint(center);
    shape.rotation = own.rotation();
    // A radius of 0.5 under scale (1, -3, 2) becomes 1.5.
    shape.radius = std::fabs(radius) * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}

}  // namespace Engine
