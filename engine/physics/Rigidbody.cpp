/*
 * Records what the game asks of a 3D body and leaves the motion itself to the physics world.
 * Forces and torques add up in pending vectors, and move targets wait beside them, until the next
 * fixed step takes them; velocities, and poses set through the transform, change at once. Calls
 * that should disturb a resting body end in WakeUp, which also restarts the count of calm steps.
 * Enabling and disabling the component adds it to the world and removes it.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/Transform.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace Engine {

namespace {
// Keeps the inverse mass finite and positive when the mass is zero or negative.
constexpr float kMinMass = 1e-7f;
}

void Rigidbody::SetVelocity(const Vector3& value)
{
    linearVelocity = value;
    WakeUp();
}

void Rigidbody::SetAngularVelocity(const Vector3& value)
{
    spin = value;
    WakeUp();
}

Vector3 Rigidbody::position() const
{
    return transform().position();
}

void Rigidbody::SetPosition(const Vector3& value)
{
    transform().SetPosition(value);
    WakeUp();
}

Quaternion Rigidbody::rotation() const
{
    return transform().rotation();
}

void Rigidbody::SetRotation(const Quaternion& value)
{
    transform().SetRotation(value);
    WakeUp();
}

Vector3 Rigidbody::worldCenterOfMass() const
{
    return transform().TransformPoint(centerOfMass);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& point) const
{
    // Adds the turning part, spin x arm: a spin of (0, 0, 2) at an arm of (3, 0, 0) contributes
    // (0, 6, 0).
    return linearVelocity + Vector3::Cross(spin, point - worldCenterOfMass());
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode)
{
    if (isKinematic) return;
    const float inverseMass = 1.0f / std::max(mass, kMinMass);
    switch (mode) {
        case ForceMode::Force:
            // A force of 10 on a mass of 2 adds an acceleration of 5.
            pendingAcceleration += force * inverseMass;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration += force;
            break;
        case ForceMode::Impulse:
            pendingVelocityChange += force * inverseMass;
            break;
        case ForceMode::VelocityChange:
            pendingVelocityChange += force;
            break;
    }
    // A zero force must not wake the body, or a caller that pushes with zero every frame would
    // keep it from sleeping.
    if (force.sqrMagnitude() > 0.0f) WakeUp();
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode)
{
    AddForce(transform().TransformDirection(force), mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode)
{
    AddForce(force, mode);
    AddTorque(Vector3::Cross(position - worldCenterOfMass(), force), mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode)
{
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            // Kept undivided, since the inertia is applied only at the step.
            pendingTorque += torque;
            break;
        case ForceMode::Acceleration:
            pendingAngularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            pendingAngularImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            pendingAngularVelocityChange += torque;
            break;
    }
    if (torque.sqrMagnitude() > 0.0f) WakeUp();
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode)
{
    AddTorque(transform().TransformDirection(torque), mode);
}

void Rigidbody::MovePosition(const Vector3& value)
{
    moveTarget = value;
    WakeUp();
}

void Rigidbody::MoveRotation(const Quaternion& value)
{
    turnTarget = value;
    WakeUp();
}

void Rigidbody::Sleep()
{
    if (isKinematic) return;
    sleeping = true;
    calmSteps = 0;
    // Cleared so that the body does not resume its old motion when woken.
    linearVelocity = Vector3::zero;
    spin = Vector3::zero;
}

void Rigidbody::WakeUp()
{
    sleeping = false;
    calmSteps = 0;
}

void Rigidbody::OnEnable()
{
    internal::ThePhysicsWorld().Add(*this);
}

void Rigidbody::OnDisable()
{
    // The lookup can give null, and then there is nothing to leave.
    if (internal::PhysicsWorld* world = internal::FindPhysicsWorld()) world->Remove(*this);
}

}  // namespace Engine
