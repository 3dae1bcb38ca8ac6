/*
 * Forwards the 2D settings and queries to the physics world that 3D uses too, where 2D has fields
 * of its own. Reads and queries accept an absent world and give defaults or empty results; setters
 * go through `ThePhysicsWorld`.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/internal/PhysicsWorld.h"

namespace Engine {

Vector2 Physics2D::gravity()
{
    const internal::PhysicsWorld* world = internal::FindPhysicsWorld();
    // The default reported while no world exists.
    return world != nullptr ? world->gravity2D : Vector2(0.0f, -9.81f);
}

void Physics2D::SetGravity(const Vector2& value)
{
    internal::ThePhysicsWorld().gravity2D = value;
}

bool Physics2D::queriesHitTriggers()
{
    const internal::PhysicsWorld* world = internal::FindPhysicsWorld();
    return world == nullptr || world->queriesHitTriggers2D;
}

void Physics2D::SetQueriesHitTriggers(bool value)
{
    // Separate from the 3D switch, so changing one leaves the other alone.
    internal::ThePhysicsWorld().queriesHitTriggers2D = value;
}

bool Physics2D::queriesStartInColliders()
{
    const internal::PhysicsWorld* world = internal::FindPhysicsWorld();
    // True without a world, so rays may start inside a collider by default.
    return world == nullptr || world->queriesStartInColliders2D;
}

void Physics2D::SetQueriesStartInColliders(bool value)
{
    internal::ThePhysicsWorld().queriesStartInColliders2D = value;
}

RaycastHit2D Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance, int layerMask)
{
    internal::PhysicsWorld* world = internal::FindPhysicsWorld();
    // A default-made hit stands for a miss when there is no world.
    return world != nullptr ? world->Cast2D(origin, direction, distance, layerMask) : RaycastHit2D{};
}

Collider2D* Physics2D::OverlapPoint(const Vector2& point, int layerMask)
{
    // Gathers every match and keeps the first, so which collider wins rests on the order
    // `OverlapPoint2D` returns; null means none was found.
    const std::vector<Collider2D*> found = OverlapPointAll(point, layerMask);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(const Vector2& point, int layerMask)
{
    internal::PhysicsWorld* world = internal::FindPhysicsWorld();
    return world != nullptr ? world->OverlapPoint2D(point, layerMask) : std::vector<Collider2D*>{};
}

RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float distance, int layerMask)
{
    internal::PhysicsWorld* world = internal::FindPhysicsWorld();
    // Takes a 3D ray, unlike `Raycast` above, which stays in the plane.
    return world != nullptr ? world->RayIntersection2D(ray, distance, layerMask) : RaycastHit2D{};
}

}  // namespace Engine
