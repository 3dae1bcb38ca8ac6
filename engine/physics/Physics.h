#pragma once

#include <vector>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"
#include "engine/world/LayerMask.h"

namespace Engine {

class Collider;

/// The 3D physics world's settings and queries.
///
/// The world steps once per fixed step (`Time::fixedDeltaTime`, 0.02 s), before `FixedUpdate`: velocities gain
/// gravity and forces (semi-implicit Euler), contacts are solved with impulses (restitution and friction), poses
/// are written to the transforms, then the collision and trigger callbacks run. The same scene with the same
/// inputs gives the same results, bit for bit. Settings reset when the engine shuts down. Main thread.
///
/// Queries see the colliders that are enabled on active objects (a collider added outside a frame joins at the
/// next frame), where their transforms are now. Setters need a running engine (`std::logic_error` otherwise).
class Physics {
public:
    /// Return the gravity acceleration (default (0, -9.81, 0)).
    [[nodiscard]] static Vector3 gravity();
    static void SetGravity(const Vector3& value);
    /// Return whether queries report triggers when they say `QueryTriggerInteraction::UseGlobal` (default true).
    [[nodiscard]] static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);

    /// Make colliders on layers `layer1` and `layer2` (0..31) pass through each other, or collide again.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    /// Return whether the two layers pass through each other; false for indices outside 0..31.
    [[nodiscard]] static bool GetIgnoreLayerCollision(int layer1, int layer2);
    /// Make two colliders pass through each other, or collide again. Forgotten when either is destroyed.
    static void IgnoreCollision(const Collider& collider1, const Collider& collider2, bool ignore = true);
    /// Return whether the two colliders were told to pass through each other.
    [[nodiscard]] static bool GetIgnoreCollision(const Collider& collider1, const Collider& collider2);

    /// Cast a ray and report the nearest collider hit on the layers of `layerMask` within `maxDistance`. A collider
    /// that contains the origin is not hit. Return false (and leave `hit` untouched) when nothing is hit.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Return whether the ray hits anything, as above.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        int layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Return every collider the ray hits, nearest first (one hit per collider; equal distances in creation order).
    [[nodiscard]] static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = kInfinity, int layerMask = LayerMask::kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    [[nodiscard]] static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
        int layerMask = LayerMask::kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static constexpr float kInfinity = 3.402823466e+38f;  ///< An unlimited distance.
    static constexpr int kFixedStepOrder = 0;             ///< Order of the world's step among the fixed-step systems.
};

}  // namespace Engine
