#pragma once

namespace Engine {

/// How a rigid body looks for collisions. Kept as a setting: every body gets speculative contacts (a contact is
/// made as soon as the next step could reach it), so fast bodies do not pass through thin ones in any mode.
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

}  // namespace Engine
