#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

class Collider;

/// One point where two colliders touch, as seen from the object that gets the callback.
struct ContactPoint {
    Vector3 point;                      ///< World point of the contact.
    Vector3 normal;                     ///< Unit normal, pointing from the other collider towards this one.
    float separation = 0.0f;            ///< Distance between the shapes along the normal; negative when they overlap.
    Collider* thisCollider = nullptr;   ///< This side's collider; valid during the callback.
    Collider* otherCollider = nullptr;  ///< The other side's collider; valid during the callback.
};

}  // namespace Engine
