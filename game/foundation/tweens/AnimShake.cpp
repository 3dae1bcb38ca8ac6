/*
 * Places the object each frame relative to the position captured in Animate, never relative to the
 * previous frame, so offsets do not add up.
 */
#include "game/foundation/tweens/AnimShake.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"

namespace Game {

void AnimShake::Animate(float time, float freq, float amp)
{
    startPosition = transform().position();
    shakeFrequency = freq;
    shakeAmplitude = amp;
    Begin(time, 0, nullptr);
}

void AnimShake::Cancel()
{
    cancelled = true;
    transform().SetPosition(startPosition);
    Remove();
}

void AnimShake::OnAnimUpdate(float dt)
{
    // Removal waits for the end of the frame, so an update can still follow Cancel; it must not
    // move the object off its restored position.
    if (cancelled) return;
    shakeStrength = dt;
    const float at = Engine::Time::timeF() * shakeFrequency;
    const float a = shakeAmplitude;
    const Engine::Vector3 offset(a * std::sin(at) + a * std::cos(at * 0.71f),
                                 a * std::cos(at) + a * std::sin(at * 0.71f), 0);
    transform().SetPosition(startPosition + offset * shakeStrength);
}

}  // namespace Game
