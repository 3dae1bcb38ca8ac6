#pragma once

namespace Engine {

/// Axes a 2D body may not move along, and whether it may turn, as flags.
enum class RigidbodyConstraints2D {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezeRotation = 4,
    FreezePosition = 3,
    FreezeAll = 7,
};

/// Return the union of two sets of constraints.
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b)
{
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) | static_cast<int>(b));
}
/// Return whether `set` holds every flag of `flags`.
constexpr bool HasConstraint(RigidbodyConstraints2D set, RigidbodyConstraints2D flags)
{
    return (static_cast<int>(set) & static_cast<int>(flags)) == static_cast<int>(flags);
}

}  // namespace Engine
