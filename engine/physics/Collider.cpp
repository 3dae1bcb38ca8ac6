/*
 * Answers geometry questions about a single collider by asking the physics world for its
 * world-space shape and handing that to the shape functions. The enable, disable and destroy hooks
 * keep the world's set of colliders in step with the object's life. The owning body is not stored
 * but searched for on each call, so reparenting or disabling a body takes effect at the next one.
 */
#include "engine/physics/Collider.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/Geometry.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace Engine {

Rigidbody* Collider::attachedRigidbody() const
{
    // Starts at the collider's own object, so a body there wins over an ancestor's; an inactive
    // body is passed over and the climb goes on.
    for (const Transform* at = &transform(); at != nullptr; at = at->parent()) {
        // Walked in place rather than through GetComponents: the physics step asks this of every collider.
        for (const auto& component : at->gameObject().Components()) {
            auto* body = dynamic_cast<Rigidbody*>(component.get());
            if (body != nullptr && body->isActiveAndEnabled()) return body;
        }
    }
    return nullptr;
}

Bounds Collider::bounds() const
{
    return internal::ShapeBounds(internal::PhysicsWorld::ShapeOf(*this));
}

Vector3 Collider::ClosestPoint(const Vector3& position) const
{
    return internal::ClosestPointOnShape(internal::PhysicsWorld::ShapeOf(*this), position);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const
{
    float distance = 0.0f;
    Vector3 normal;
    // A miss returns before `hit` is written, so the caller's value survives.
    if (!internal::RayShape(internal::PhysicsWorld::ShapeOf(*this), ray, maxDistance, distance, normal)) return false;
    hit.point = ray.GetPoint(distance);
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = const_cast<Collider*>(this);  // a hit names the collider for the caller to use
    hit.rigidbody = attachedRigidbody();
    // With a body, the hit names the body's transform, which may be an ancestor of the collider's.
    hit.transform = hit.rigidbody != nullptr ? &hit.rigidbody->transform() : &transform();
    return true;
}

void Collider::OnEnable()
{
    internal::ThePhysicsWorld().Add(*this);
}

void Collider::OnDisable()
{
    // The world may be absent here, and then there is nothing to leave.
    if (internal::PhysicsWorld* world = internal::FindPhysicsWorld()) world->Remove(*this);
}

void Collider::OnDestroy()
{
    if (internal::PhysicsWorld* world = internal::FindPhysicsWorld()) world->Forget(*this);
}

}  // namespace Engine
