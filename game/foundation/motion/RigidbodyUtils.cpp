/*
 * Samples a transform's movement each frame into a short queue, whose mean serves callers and, if
 * asked for, a kinematic body's velocity.
 */
#include "game/foundation/motion/RigidbodyUtils.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace Game {

namespace {

// Below this squared length the last position counts as the zero vector, which it is until the first frame.
constexpr float kUnsetSqrLength = 1e-10f;

}  // namespace

Engine::Vector3 RigidbodyUtils::AverageVelocity() const
{
    if (velocities.empty()) return Engine::Vector3();
    Engine::Vector3 sum;
    for (const Engine::Vector3& velocity : velocities)
        sum += velocity;
    // Divides by the samples held, not by `kMaxSamples`, so three samples early on still give a
    // true mean.
    return sum / static_cast<float>(velocities.size());
}

void RigidbodyUtils::Awake()
{
    rb = GetComponent<Engine::Rigidbody>();
    if (keepVelocityUpdated && !rb) {
        Engine::Debug::LogWarning("RigidbodyUtils on '" + gameObject().name + "' keeps a velocity but has no body.",
                                  this);
    }
}

void RigidbodyUtils::Update()
{
    const Engine::Vector3 position = transform().position();
    const float delta = Engine::Time::deltaTimeF();
    if (oldPos.sqrMagnitude() >= kUnsetSqrLength && delta > 0) {
        // Room is made before the push, so the queue never exceeds ten.
        while (velocities.size() >= kMaxSamples)
            velocities.pop_front();
        velocities.push_back((position - oldPos) / delta);
    }
    // Updated even in a frame without a sample, so movement made at delta 0 is dropped instead of
    // inflating the next velocity.
    oldPos = position;
    Engine::Rigidbody* body = rb.Get();
    if (keepVelocityUpdated && body != nullptr && body->isKinematic) body->SetVelocity(AverageVelocity());
}

}  // namespace Game
