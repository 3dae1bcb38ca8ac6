#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

class Rigidbody;

namespace internal {
struct Shape;
class PhysicsWorld;
}  // namespace internal

/// Base of the 3D collision shapes. A collider takes part in the physics world while it is enabled and its object
/// is active; it moves with its object's transform (scale included) and belongs to the nearest rigid body on its
/// object or an ancestor, if any. Without a rigid body it is static: it pushes bodies and never moves by physics.
///
/// A trigger collider stops nothing; it reports what passes through it (`ITriggerHandler`). When a collider stops
/// (disabled, deactivated, destroyed), every collider still touching it gets its exit callback at once, from inside
/// the call that stopped it; the stopping side gets none. (The original's 3D physics sends nothing then; its 2D
/// physics sends the exits, and so do we, so counts of what is inside stay right.) Nothing is sent while the engine
/// shuts down, or for a collider stopped between frames.
class Collider : public Behaviour {
public:
    bool isTrigger = false;                    ///< Report overlaps instead of colliding.
    std::shared_ptr<PhysicMaterial> material;  ///< Surface; null: the default material (friction 0.6, no bounce).

    /// Return the rigid body this collider belongs to (on its object or the nearest ancestor), or null.
    [[nodiscard]] Rigidbody* attachedRigidbody() const;
    /// Return the world box around the shape.
    [[nodiscard]] Bounds bounds() const;
    /// Return the point of the shape nearest to `position`; `position` itself when it is inside.
    [[nodiscard]] Vector3 ClosestPoint(const Vector3& position) const;
    /// Cast `ray` against this collider only (layers and enabled state ignored); fill `hit` and return true on a
    /// hit within `maxDistance`. A ray that starts inside the shape does not hit it.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

protected:
    Collider() = default;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class internal::PhysicsWorld;
    /// Describe the shape in world space.
    virtual void BuildShape(internal::Shape& shape) const = 0;
};

}  // namespace Engine
