#pragma once

namespace Engine {

/// How the friction or bounciness of two touching colliders' materials make one value. When the two materials
/// ask for different modes, the one listed later here wins (Average < Minimum < Multiply < Maximum).
enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

}  // namespace Engine
