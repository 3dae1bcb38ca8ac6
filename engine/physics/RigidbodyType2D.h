#pragma once

namespace Engine {

/// How a 2D body moves.
enum class RigidbodyType2D {
    Dynamic,    ///< Moved by gravity, forces and its velocity.
    Kinematic,  ///< Moved by its velocity and `MovePosition` only.
    Static,     ///< Never moved by physics.
};

}  // namespace Engine
