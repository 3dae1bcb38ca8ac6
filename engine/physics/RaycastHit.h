#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

/// Where a ray met a collider. Pointers are valid until the objects are destroyed; do not keep them across frames.
struct RaycastHit {
    Vector3 point;                   ///< World point of the hit.
    Vector3 normal;                  ///< Unit surface normal at the hit, facing the ray's origin.
    float distance = 0.0f;           ///< Distance from the ray's origin to the hit.
    Collider* collider = nullptr;    ///< The collider hit; null when nothing was hit.
    Rigidbody* rigidbody = nullptr;  ///< Its rigid body, or null.
    Transform* transform = nullptr;  ///< The rigid body's transform when it has one, else the collider's.
};

}  // namespace Engine
