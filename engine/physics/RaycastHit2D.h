#pragma once

#include "engine/math/Vector2.h"

namespace Engine {

class Collider2D;
class Rigidbody2D;
class Transform;

/// Where a 2D query met a 2D collider; empty (false) when it met none. Pointers are valid until the objects are
/// destroyed; do not keep them across frames.
struct RaycastHit2D {
    Vector2 point;                     ///< World point of the hit.
    Vector2 normal;                    ///< Unit surface normal at the hit.
    float distance = 0.0f;             ///< Distance from the origin to the hit.
    float fraction = 0.0f;             ///< Distance over the query's length (0 for an unlimited query).
    Collider2D* collider = nullptr;    ///< The collider hit, or null.
    Rigidbody2D* rigidbody = nullptr;  ///< Its body, or null.
    Transform* transform = nullptr;    ///< The body's transform when it has one, else the collider's.

    /// Return whether something was hit.
    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace Engine
