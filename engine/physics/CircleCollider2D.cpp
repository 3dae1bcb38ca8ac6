/*
 * Places a disc in the world's x/y plane from the transformed offset, with z kept beside it.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"
#include "engine/physics/internal/Geometry2D.h"

namespace Engine {

void CircleCollider2D::BuildShape(internal::Shape2D& shape) const
{
    const Transform& own = transform();
    const Vector3 scale = own.lossyScale();
    const Vector3 center = own.TransformPoint(Vector3(offset.x, offset.y, 0.0f));
    shape.kind = internal::ShapeKind2D::Circle;
    shape.center = Vector2(center.x, center.y);
    // An uneven scale widens the disc instead of making an ellipse: radius 0.5 at scale (2, -3)
    // gives 1.5.
    shape.radius = std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    shape.z = center.z;
}

}  // namespace Engine
