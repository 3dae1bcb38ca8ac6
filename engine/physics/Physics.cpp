/*
 * Forwards the static settings and queries to the one shared physics world. Getters and queries
 * look the world up and answer with a default or a miss when there is none, while setters go
 * through `ThePhysicsWorld`. The ray overloads funnel into the two that take a `Ray`, where the
 * world's `Cast` does the work.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace Engine {

namespace {

// Puts the smaller id first so that argument order does not matter: ids 7 and 3 give (3, 7) either
// way round.
std::pair<std::int64_t, std::int64_t> PairKey(const Collider& a, const Collider& b)
{
    const std::int64_t x = a.GetInstanceID();
    const std::int64_t y = b.GetInstanceID();
    return x < y ? std::pair(x, y) : std::pair(y, x);
}

// Guards both the row index and the bit shift; shifting by a negative count or by the full width
// is undefined.
bool ValidLayer(int layer)
{
    return layer >= 0 && layer < LayerMask::kLayerCount;
}

}  // namespace

Vector3 Physics::gravity()
{
    const internal::PhysicsWorld* world = internal::FindPhysicsWorld();
    // Without a world the default is reported, so reading the setting needs no running engine.
    return world != nullptr ? world->gravity : Vector3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const Vector3& value)
{
    internal::ThePhysicsWorld().gravity = value;
}

bool Physics::queriesHitTriggers()
{
    const internal::PhysicsWorld* world = internal::FindPhysicsWorld();
    // True without a world, matching the documented default.
    return world == nullptr || world->queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool value)
{
    internal::ThePhysicsWorld().queriesHitTriggers = value;
}

// Sets the bit in both layers' rows, which keeps the table symmetric: for layers 2 and 5, row 2
// gets bit 5 and row 5 gets bit 2. With equal layers both steps touch the same bit of the same
// row, which does no harm. A layer out of range leaves the table unchanged.
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore)
{
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return;
    auto& rows = internal::ThePhysicsWorld().ignoredLayers;
    const std::uint32_t bit2 = 1u << layer2;
    const std::uint32_t bit1 = 1u << layer1;
    auto& row1 = rows[static_cast<std::size_t>(layer1)];
    auto& row2 = rows[static_cast<std::size_t>(layer2)];
    row1 = ignore ? row1 | bit2 : row1 & ~bit2;
    row2 = ignore ? row2 | bit1 : row2 & ~bit1;
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2)
{
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
    const internal::PhysicsWorld* world = internal::FindPhysicsWorld();
    // One row is enough because the table is symmetric. The shift binds tighter than `&`, so the
    // layer's bit is moved to the bottom and then masked.
    return world != nullptr && (world->ignoredLayers[static_cast<std::size_t>(layer1)] >> layer2 & 1u) != 0;
}

void Physics::IgnoreCollision(const Collider& collider1, const Collider& collider2, bool ignore)
{
    // Pairs are stored by instance id, not by pointer. Undoing a pair that was never ignored
    // changes nothing.
    auto& ignored = internal::ThePhysicsWorld().ignoredPairs;
    if (ignore) {
        ignored.insert(PairKey(collider1, collider2));
    } else {
        ignored.erase(PairKey(collider1, collider2));
    }
}

// Looks at this exact pair only; colliders kept apart by their layers still give false.
bool Physics::GetIgnoreCollision(const Collider& collider1, const Collider& collider2)
{
    const internal::PhysicsWorld* world = internal::FindPhysicsWorld();
    return world != nullptr && world->ignoredPairs.count(PairKey(collider1, collider2)) != 0;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers)
{
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers)
{
    RaycastHit ignored;
    return Raycast(Ray(origin, direction), ignored, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers)
{
    internal::PhysicsWorld* world = internal::FindPhysicsWorld();
    if (world == nullptr) return false;  // nothing was ever enabled: nothing to hit
    // The last argument is the one difference from `RaycastAll`, which passes false; here just the
    // first hit is used.
    const std::vector<RaycastHit> hits = world->Cast(ray, maxDistance, layerMask, triggers, true);
    if (hits.empty()) return false;
    // Written only after a hit is certain, which keeps the promise to leave `hit` untouched on a
    // miss.
    hit = hits.front();
    return true;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers)
{
    // The hit is filled in and dropped, so this costs as much as asking for it.
    RaycastHit ignored;
    return Raycast(ray, ignored, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers)
{
    internal::PhysicsWorld* world = internal::FindPhysicsWorld();
    // An absent world gives an empty list, the same answer as a ray that hits nothing.
    if (world == nullptr) return {};
    return world->Cast(ray, maxDistance, layerMask, triggers, false);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers)
{
    return RaycastAll(Ray(origin, direction), maxDistance, layerMask, triggers);
}

}  // namespace Engine
