/*
 * Turns the box's local centre and size into an oriented box in world space, from the transform as
 * it stands at the call.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/Transform.h"
#include "engine/physics/internal/Geometry.h"

namespace Engine {

void BoxCollider::BuildShape(internal::Shape& shape) const
{
    const Transform& own = transform();
    const Vector3 scale = own.lossyScale();
    shape.kind = internal::ShapeKind::Box;
    shape.center = own.TransformPoint(center);
    shape.rotation = own.rotation();
    // Absolute values keep a mirroring scale from giving negative extents: size 2 at scale -3
    // gives 3.
    shape.halfExtents =
        Vector3(std::fabs(size.x * scale.x), std::fabs(size.y * scale.y), std::fabs(size.z * scale.z)) * 0.5f;
}

}  // namespace Engine
