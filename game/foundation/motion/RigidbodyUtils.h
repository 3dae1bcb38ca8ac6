#pragma once

#include <deque>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"

namespace Game {

/// Gives a physics body that the game's logic moves (a dragged card) the mean velocity of its last ten frame
/// movements, so that it flies on naturally once physics takes over.
///
/// Every frame it samples (present position − last position) ÷ the frame's game-time delta, keeping the last ten
/// samples; no sample is taken in its first frame, nor in a frame whose game-time delta is 0 (a tutorial's time
/// scale 0), so the velocity stays finite. With `keepVelocityUpdated` a kinematic body gets that mean as its
/// velocity every frame. Main thread.
class RigidbodyUtils final : public Engine::Behaviour {
public:
    /// Most samples kept.
    static constexpr std::size_t kMaxSamples = 10;

    bool keepVelocityUpdated = false;  ///< Give a kinematic body the mean velocity every frame (scene data).

    /// Return the mean of the kept samples in world units per second; the zero vector when there are none.
    [[nodiscard]] Engine::Vector3 AverageVelocity() const;

protected:
    /// Find the body on the same object.
    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Engine::Rigidbody> rb;       // the body on the same object
    std::deque<Engine::Vector3> velocities;  // newest last
    Engine::Vector3 oldPos;                  // the zero vector until the first frame
};

}  // namespace Game
