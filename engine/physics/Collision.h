#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/ContactPoint.h"

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// What `ICollisionHandler` callbacks learn about a collision, seen from the receiving object: everything names
/// the other side. Pointers are valid during the callback only.
struct Collision {
    Collider* collider = nullptr;        ///< The other collider.
    Rigidbody* rigidbody = nullptr;      ///< The other collider's rigid body, or null for a static collider.
    GameObject* gameObject = nullptr;    ///< The other rigid body's object, else the other collider's.
    Transform* transform = nullptr;      ///< The transform of `gameObject`.
    std::vector<ContactPoint> contacts;  ///< Contact points of this step; empty on exit.
    Vector3 relativeVelocity;  ///< Velocity of the other side minus this side's at the first contact, before the step.
    Vector3 impulse;           ///< Total impulse the solver gave this side during the step, in newton seconds.

    /// Return the number of contact points.
    [[nodiscard]] int contactCount() const { return static_cast<int>(contacts.size()); }
    /// Return the contact at `index`; a default contact when out of range.
    [[nodiscard]] ContactPoint GetContact(int index) const
    {
        return index >= 0 && index < contactCount() ? contacts[static_cast<std::size_t>(index)] : ContactPoint{};
    }
};

}  // namespace Engine
