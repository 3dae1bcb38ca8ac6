#pragma once

#include "engine/math/Vector2.h"
#include "game/foundation/tweens/BaseAnimate.h"

namespace Game {

/// The coin fly-up: a coin thrown down and sideways that turns upward, on game time. Each frame adds the velocity
/// to the local position and lifts the velocity by 60 x speed per second of game time; the step is per frame, so
/// the path depends on the frame rate. A frame in which no game time passes moves nothing, so the coin waits while
/// the game is paused. The run only bounds the coin's lifetime.
class AnimCoinUp final : public BaseAnimate {
public:
    float speed = 1;                 ///< Factor on the throw and the lift.
    Engine::Vector2 velocity{0, 0};  ///< Local units per frame.

    /// Throw the coin: x a random whole number from -10 to 9 times `speed`, y -30 times `speed`; it lives `time`
    /// seconds of game time.
    void Animate(float time, float coinSpeed);

protected:
    void OnAnimUpdate(float dt) override;
};

}  // namespace Game
