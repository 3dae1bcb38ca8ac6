/*
 * Serves 2D colliders with the same pattern as the 3D base: shapes come from the physics world on
 * request, and the enable and disable hooks join and leave that world. Both kinds of collider
 * share one world object.
 */
#include "engine/physics/Collider2D.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/internal/Geometry2D.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace Engine {

Rigidbody2D* Collider2D::attachedRigidbody() const
{
    // The nearest active body wins; inactive ones are skipped, and null means no object up to the
    // root has one.
    for (const Transform* at = &transform(); at != nullptr; at = at->parent()) {
        for (Rigidbody2D* body : at->gameObject().GetComponents<Rigidbody2D>()) {
            if (body->isActiveAndEnabled()) return body;
        }
    }
    return nullptr;
}

Bounds Collider2D::bounds() const
{
    const internal::Shape2D shape = internal::PhysicsWorld::ShapeOf(*this);
    const Vector2 extents = internal::Extents2D(shape);
    // `Extents2D` measures from the centre, hence the doubling to full size: an extent of 1.5
    // becomes 3.
    return Bounds(Vector3(shape.center.x, shape.center.y, shape.z), Vector3(extents.x * 2.0f, extents.y * 2.0f, 0.0f));
}

bool Collider2D::OverlapPoint(const Vector2& point) const
{
    return internal::Contains2D(internal::PhysicsWorld::ShapeOf(*this), point);
}

void Collider2D::OnEnable()
{
    internal::ThePhysicsWorld().Add(*this);
}

void Collider2D::OnDisable()
{
    // Unlike enabling, leaving copes with an absent world.
    if (internal::PhysicsWorld* world = internal::FindPhysicsWorld()) world->Remove(*this);
}

}  // namespace Engine
