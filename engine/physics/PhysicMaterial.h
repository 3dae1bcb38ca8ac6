#pragma once

#include <string>

#include "engine/physics/PhysicMaterialCombine.h"

namespace Engine {

/// Surface of a collider: how much it bounces and how much it grips. Shared between colliders through a
/// `std::shared_ptr`; a collider without one uses the defaults below.
struct PhysicMaterial {
    std::string name;              ///< Asset name, for logs.
    float dynamicFriction = 0.6f;  ///< Friction while sliding, 0 (ice) and up.
    float staticFriction = 0.6f;   ///< Friction at rest, 0 and up; the solver grips up to the larger of the two.
    float bounciness = 0.0f;       ///< Restitution, 0 (no bounce) to 1 (no energy lost).
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;  ///< How frictions combine.
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;    ///< How bounciness combines.

    /// Return `a` and `b` combined under the stronger of the two modes.
    [[nodiscard]] static float Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB);
};

}  // namespace Engine
