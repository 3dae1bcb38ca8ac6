#pragma once

namespace Engine {

/// How `Rigidbody::AddForce` and `AddTorque` read their vector.
enum class ForceMode {
    Force,           ///< A force in newtons, applied over the next fixed step: the velocity changes by F / m * dt.
    Acceleration,    ///< An acceleration, applied over the next fixed step regardless of mass: a * dt.
    Impulse,         ///< An impulse in newton seconds, applied at once at the next step: F / m.
    VelocityChange,  ///< A velocity change, applied at once at the next step regardless of mass.
};

}  // namespace Engine
