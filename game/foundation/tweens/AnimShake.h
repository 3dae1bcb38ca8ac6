#pragma once

#include "engine/math/Vector3.h"
#include "game/foundation/tweens/BaseAnimate.h"

namespace Game {

/// Shakes its object around its world position, growing from nothing to full strength over its time, on game
/// time. After the last frame the object stays where that frame put it; `Cancel` puts it back.
class AnimShake final : public BaseAnimate {
public:
    float shakeFrequency = 1;  ///< Radians of game time per second in the shake's sines.
    float shakeAmplitude = 1;  ///< Largest offset per axis at full strength, in world units.
    float shakeStrength = 0;   ///< The latest progress, 0..1.

    /// Shake for `time` seconds at frequency `freq` and amplitude `amp`, around the object's world position now.
    void Animate(float time, float freq, float amp);
    /// Stop shaking: the object goes back to its start position and the component is removed.
    void Cancel();

protected:
    void OnAnimUpdate(float dt) override;

private:
    Engine::Vector3 startPosition;
    bool cancelled = false;
};

}  // namespace Game
