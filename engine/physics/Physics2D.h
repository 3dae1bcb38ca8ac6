#pragma once

#include <vector>

#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/world/LayerMask.h"

namespace Engine {

class Collider2D;

/// The 2D physics settings and queries, for flat scenes. 2D bodies step with the 3D world, in the same fixed step;
/// 2D trigger callbacks follow the 3D ones. Settings reset when the engine shuts down; setters need a running
/// engine. 2D queries ignore the 3D layer collision matrix and reach only layers in their mask. Main thread.
class Physics2D {
public:
    /// Return the 2D gravity acceleration (default (0, -9.81)).
    [[nodiscard]] static Vector2 gravity();
    static void SetGravity(const Vector2& value);
    /// Return whether queries report triggers (default true).
    [[nodiscard]] static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
    /// Return whether a ray starting inside a collider hits it at distance 0 (default true).
    [[nodiscard]] static bool queriesStartInColliders();
    static void SetQueriesStartInColliders(bool value);

    /// Cast a ray in the x/y plane and return the nearest hit within `distance` on the layers of `layerMask`, or an
    /// empty hit.
    [[nodiscard]] static RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction,
                                              float distance = kInfinity,
                                              int layerMask = LayerMask::kDefaultRaycastLayers);
    /// Return the first 2D collider (in creation order) containing the world point, or null.
    [[nodiscard]] static Collider2D* OverlapPoint(const Vector2& point,
                                                  int layerMask = LayerMask::kDefaultRaycastLayers);
    /// Return every 2D collider containing the world point, in creation order.
    [[nodiscard]] static std::vector<Collider2D*> OverlapPointAll(const Vector2& point,
                                                                  int layerMask = LayerMask::kDefaultRaycastLayers);
    /// Return the nearest 2D collider that a 3D ray crosses where it meets the collider's plane, within `distance`
    /// along the ray (how the pointer finds flat objects).
    [[nodiscard]] static RaycastHit2D GetRayIntersection(const Ray& ray, float distance = kInfinity,
                                                         int layerMask = LayerMask::kDefaultRaycastLayers);

    static constexpr float kInfinity = 3.402823466e+38f;  ///< An unlimited distance.
};

}  // namespace Engine
