#pragma once

#include <optional>

#include "engine/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CollisionDetectionMode.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/physics/RigidbodyInterpolation.h"

namespace Engine {

namespace internal {
class PhysicsWorld;
}

/// Makes its object move by physics: gravity, forces and contacts with the colliders on the object and its
/// children. The body's pose is its object's transform; each fixed step reads it (so moving the transform
/// teleports the body) and writes it back.
///
/// Forces and velocity changes take effect at the next fixed step. A kinematic body is moved only by the game
/// (`MovePosition`, `MoveRotation`, its transform) and pushes dynamic bodies without being pushed. A body whose
/// motion stays below `sleepThreshold` for half a second sleeps until something touches, pushes or wakes it.
/// The component's `enabled` flag is ours, not the original's: a disabled body leaves the world, like a removed one.
class Rigidbody final : public Behaviour {
public:
    float mass = 1.0f;             ///< Mass in kilograms; values below 1e-7 count as 1e-7.
    float drag = 0.0f;             ///< Linear damping per second: each step scales the velocity by 1 / (1 + drag dt).
    float angularDrag = 0.05f;     ///< Angular damping per second, applied the same way.
    bool useGravity = true;        ///< Pulled by `Physics::gravity()`.
    bool isKinematic = false;      ///< Moved by the game only.
    bool detectCollisions = true;  ///< Off: the body's colliders collide with nothing (triggers still report).
    RigidbodyConstraints constraints = RigidbodyConstraints::None;                     ///< Frozen world axes.
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;               ///< Setting only (see the enum).
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;  ///< Setting only.
    Vector3 centerOfMass;             ///< Centre of mass in the object's local space; the body turns about it.
    float sleepThreshold = 0.005f;    ///< Mass-normalised kinetic energy below which the body may sleep.
    float maxAngularVelocity = 7.0f;  ///< Cap of the angular speed, radians per second.

    /// Return the linear velocity, world units per second.
    [[nodiscard]] Vector3 velocity() const { return linearVelocity; }
    /// Set the linear velocity (wakes the body).
    void SetVelocity(const Vector3& value);
    /// Return the angular velocity, radians per second about world axes.
    [[nodiscard]] Vector3 angularVelocity() const { return spin; }
    /// Set the angular velocity (wakes the body).
    void SetAngularVelocity(const Vector3& value);
    /// Return the body's world position (its transform's).
    [[nodiscard]] Vector3 position() const;
    /// Teleport the body (moves the transform at once).
    void SetPosition(const Vector3& value);
    /// Return the body's world rotation (its transform's).
    [[nodiscard]] Quaternion rotation() const;
    /// Turn the body at once.
    void SetRotation(const Quaternion& value);
    /// Return the centre of mass in world space.
    [[nodiscard]] Vector3 worldCenterOfMass() const;
    /// Return the velocity of the body's point at world position `point`.
    [[nodiscard]] Vector3 GetPointVelocity(const Vector3& point) const;

    /// Push the body; see `ForceMode` for the units. Nothing for a kinematic body.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddForce(Vector3(x, y, z), mode); }
    /// Push the body along its own axes.
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Push the body at world point `position`: the force plus the torque it makes about the centre of mass.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    /// Turn the body about world axes; see `ForceMode` (torque in newton metres for `Force`).
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddTorque(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddTorque(Vector3(x, y, z), mode); }
    /// Turn the body about its own axes.
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    /// Move the body to `value` at the next fixed step; a kinematic body pushes what lies in its way.
    void MovePosition(const Vector3& value);
    /// Turn the body to `value` at the next fixed step.
    void MoveRotation(const Quaternion& value);

    /// Put the body to sleep: it stops until woken.
    void Sleep();
    /// Wake the body.
    void WakeUp();
    /// Return whether the body sleeps.
    [[nodiscard]] bool IsSleeping() const { return sleeping; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class internal::PhysicsWorld;

    Vector3 linearVelocity;
    Vector3 spin;
    // Pending per-step changes, in units that need no mass (acceleration, velocity change) or the body's inverse
    // inertia at the step (torque, angular impulse).
    Vector3 pendingAcceleration;
    Vector3 pendingVelocityChange;
    Vector3 pendingTorque;
    Vector3 pendingAngularImpulse;
    Vector3 pendingAngularAcceleration;
    Vector3 pendingAngularVelocityChange;
    std::optional<Vector3> moveTarget;
    std::optional<Quaternion> turnTarget;
    bool sleeping = false;
    int calmSteps = 0;  // consecutive steps below the sleep threshold
    bool seenKinematic = false;
    bool seenUseGravity = true;
    std::optional<Vector3> writtenPosition;  // pose written by the last step, to notice teleports
    std::optional<Quaternion> writtenRotation;
};

}  // namespace Engine
