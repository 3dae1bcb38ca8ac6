#pragma once

namespace Engine {

/// Axes along which a rigid body may not move or about which it may not turn, as flags; world axes.
enum class RigidbodyConstraints {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,   ///< All three position axes.
    FreezeRotation = 112,  ///< All three rotation axes.
    FreezeAll = 126,       ///< Position and rotation.
};

/// Return the union of two sets of constraints.
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b)
{
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
/// Return the constraints in both sets.
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b)
{
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
/// Return whether `set` holds every flag of `flags`.
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flags)
{
    return (static_cast<int>(set) & static_cast<int>(flags)) == static_cast<int>(flags);
}

}  // namespace Engine
