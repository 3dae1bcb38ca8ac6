/*
 * Flattens the object's 3D pose into a rectangle in the x/y plane, with z kept beside it.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/Transform.h"
#include "engine/physics/internal/Geometry2D.h"

namespace Engine {

void BoxCollider2D::BuildShape(internal::Shape2D& shape) const
{
    const Transform& own = transform();
    const Vector3 scale = own.lossyScale();
    const Vector3 center = own.TransformPoint(Vector3(offset.x, offset.y, 0.0f));
    const Vector3 axisX = own.rotation() * Vector3::right;
    const Vector2 flatX = Vector2(axisX.x, axisX.y).normalized();
    shape.kind = internal::ShapeKind2D::Box;
    shape.center = Vector2(center.x, center.y);
    // When local x points along world z, nothing of it is left in the plane; world x then stands
    // in, so the axes keep unit length.
    shape.axisX = flatX.sqrMagnitude() > 0.5f ? flatX : Vector2(1.0f, 0.0f);
    // A quarter turn of `axisX`, so the two stay perpendicular under any tilt.
    shape.axisY = Vector2(-shape.axisX.y, shape.axisX.x);
    shape.halfExtents = Vector2(std::fabs(size.x * scale.x), std::fabs(size.y * scale.y)) * 0.5f;
    shape.z = center.z;
}

}  // namespace Engine
