#pragma once

#include <optional>

#include "engine/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/physics/ForceMode2D.h"
#include "engine/physics/RigidbodyConstraints2D.h"
#include "engine/physics/RigidbodyType2D.h"

namespace Engine {

namespace internal {
class PhysicsWorld;
}

/// Moves its object in the x/y plane by 2D physics: gravity (`Physics2D::gravity()` times `gravityScale`), forces
/// and its velocity, once per fixed step; rotation is about z only. A simulated body of any type lets its colliders'
/// trigger pairs report. 2D bodies do not push each other: no flat scene needs solid 2D contacts.
class Rigidbody2D final : public Behaviour {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;  ///< How the body moves.
    bool simulated = true;      ///< Off: the body and its colliders take no part in 2D physics.
    float mass = 1.0f;          ///< Kilograms; values below 1e-4 count as 1e-4.
    float drag = 0.0f;          ///< Linear damping per second: each step scales the velocity by 1 / (1 + drag dt).
    float angularDrag = 0.05f;  ///< Angular damping per second.
    float gravityScale = 1.0f;  ///< Share of the 2D gravity this body feels.
    RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;  ///< Frozen axes.

    /// Return the velocity, world units per second.
    [[nodiscard]] Vector2 velocity() const { return linearVelocity; }
    void SetVelocity(const Vector2& value) { linearVelocity = value; }
    /// Return the angular velocity, degrees per second (positive: counter-clockwise seen from -z).
    [[nodiscard]] float angularVelocity() const { return spin; }
    void SetAngularVelocity(float degreesPerSecond) { spin = degreesPerSecond; }
    /// Return whether the body is kinematic.
    [[nodiscard]] bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    /// Return the body's world x/y position.
    [[nodiscard]] Vector2 position() const;
    /// Teleport the body (moves the transform at once, keeping its z).
    void SetPosition(const Vector2& value);
    /// Return the body's rotation about z, degrees.
    [[nodiscard]] float rotation() const;
    /// Turn the body about z at once.
    void SetRotation(float degrees);

    /// Push the body; see `ForceMode2D`. Dynamic bodies only.
    void AddForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force);
    /// Turn the body: torque in newton metres (`Force`) or an angular impulse. Dynamic bodies only.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    /// Move the body to `value` at the next fixed step.
    void MovePosition(const Vector2& value) { moveTarget = value; }
    /// Turn the body to `degrees` at the next fixed step.
    void MoveRotation(float degrees) { turnTarget = degrees; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class internal::PhysicsWorld;

    Vector2 linearVelocity;
    float spin = 0.0f;
    Vector2 pendingAcceleration;
    Vector2 pendingVelocityChange;
    float pendingTorque = 0.0f;
    float pendingAngularImpulse = 0.0f;
    std::optional<Vector2> moveTarget;
    std::optional<float> turnTarget;
};

}  // namespace Engine
