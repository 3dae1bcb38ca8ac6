#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/world/ClothSphereColliderPair.h"

namespace Engine {

/// A cloth on a skinned mesh (a net, a flag), as recorded state only: nothing is simulated.
///
/// Game code sets the forces and colliders and toggles the component; tests read them back. `ClearTransformMotion`
/// is counted, so a test can tell that a teleport was not meant to swing the cloth. Main thread.
class Cloth final : public Behaviour {
public:
    Vector3 externalAcceleration{0.0f, 0.0f, 0.0f};        ///< Constant acceleration, world units per second squared.
    Vector3 randomAcceleration{0.0f, 0.0f, 0.0f};          ///< Largest random acceleration per axis.
    bool useGravity = true;                                ///< Whether gravity pulls the cloth.
    float damping = 0.0f;                                  ///< Motion damping, 0..1.
    float stretchingStiffness = 1.0f;                      ///< Resistance to stretching, 0..1.
    float bendingStiffness = 0.0f;                         ///< Resistance to bending, 0..1.
    float worldVelocityScale = 0.5f;                       ///< How much the object's motion moves the cloth.
    float worldAccelerationScale = 1.0f;                   ///< How much the object's acceleration moves the cloth.
    std::vector<ClothSphereColliderPair> sphereColliders;  ///< Spheres and capsules the cloth does not enter.

    /// Forget the object's motion so far, so that the next move does not swing the cloth.
    void ClearTransformMotion() { ++motionClears; }
    /// Return how many times `ClearTransformMotion` was called.
    [[nodiscard]] int transformMotionClearCount() const { return motionClears; }

private:
    int motionClears = 0;
};

}  // namespace Engine
