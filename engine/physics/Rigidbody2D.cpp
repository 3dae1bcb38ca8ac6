/*
 * Maps a 2D body onto the 3D transform of its object and collects pushes for the next fixed step.
 * Position and rotation are read from the transform each time, so no second copy can drift from
 * it. Forces and torques are summed as given, and only for dynamic bodies.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace Engine {

Vector2 Rigidbody2D::position() const
{
    const Vector3 at = transform().position();
    return {at.x, at.y};
}

void Rigidbody2D::SetPosition(const Vector2& value)
{
    Transform& own = transform();
    own.SetPosition(Vector3(value.x, value.y, own.position().z));
}

float Rigidbody2D::rotation() const
{
    // The angle is that of the turned x axis in the x/y plane, so it lies within -180 to 180: a
    // body set to 270 reads back as -90.
    const Vector3 axis = transform().rotation() * Vector3::right;
    return std::atan2(axis.y, axis.x) * Mathf::Rad2Deg;
}

void Rigidbody2D::SetRotation(float degrees)
{
    transform().SetRotation(Quaternion::Euler(0.0f, 0.0f, degrees));
}

void Rigidbody2D::AddForce(const Vector2& force, ForceMode2D mode)
{
    if (bodyType != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Force) {
        pendingAcceleration += force;  // divided by the mass at the step
    } else {
        pendingVelocityChange += force;
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode)
{
    if (bodyType != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Force) {
        pendingTorque += torque;
    } else {
        pendingAngularImpulse += torque;
    }
}

void Rigidbody2D::OnEnable()
{
    internal::ThePhysicsWorld().Add(*this);
}

void Rigidbody2D::OnDisable()
{
    if (internal::PhysicsWorld* world = internal::FindPhysicsWorld()) world->Remove(*this);
}

}  // namespace Engine
