#pragma once

#include "engine/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"

namespace Engine {

class Rigidbody2D;

namespace internal {
struct Shape2D;
class PhysicsWorld;
}  // namespace internal

/// Base of the 2D shapes, for flat scenes. A 2D collider lies in the world's x/y plane at its object's z, moves with
/// its transform (rotation about z and the x/y scale apply) and belongs to the nearest `Rigidbody2D` on its object
/// or an ancestor. 2D colliders report trigger overlaps (`ITriggerHandler2D`) and answer 2D queries and the
/// pointer; solid 2D colliders do not push each other. When one stops, the colliders still overlapping it get
/// their exit at once.
class Collider2D : public Behaviour {
public:
    bool isTrigger = false;  ///< Report overlaps (the only contact 2D colliders make).
    Vector2 offset;          ///< Centre in the object's local x/y.

    /// Return the 2D body this collider belongs to, or null.
    [[nodiscard]] Rigidbody2D* attachedRigidbody() const;
    /// Return the world box around the shape (zero depth, at the object's z).
    [[nodiscard]] Bounds bounds() const;
    /// Return whether the world point lies inside or on the shape.
    [[nodiscard]] bool OverlapPoint(const Vector2& point) const;

protected:
    Collider2D() = default;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class internal::PhysicsWorld;
    /// Describe the shape in world space.
    virtual void BuildShape(internal::Shape2D& shape) const = 0;
};

}  // namespace Engine
