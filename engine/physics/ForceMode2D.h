#pragma once

namespace Engine {

/// How `Rigidbody2D::AddForce` reads its vector.
enum class ForceMode2D {
    Force,    ///< A force in newtons over the next fixed step: the velocity changes by F / m * dt.
    Impulse,  ///< An impulse at the next step: F / m.
};

}  // namespace Engine
