/*
 * Blends from a fixed start toward the target's latest known position, so the path bends as the
 * target moves and the last frame lands on that position.
 */
#include "game/foundation/tweens/AnimTransform.h"

#include <utility>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Game {

void AnimTransform::Animate(const Engine::Vector3& start, Engine::Ref<Engine::Transform> target)
{
    Animate(start, std::move(target), kDefaultTime, nullptr);
}

void AnimTransform::Animate(const Engine::Vector3& start, Engine::Ref<Engine::Transform> target, float time)
{
    Animate(start, std::move(target), time, nullptr);
}

void AnimTransform::Animate(const Engine::Vector3& start, Engine::Ref<Engine::Transform> target, float time,
                            AnimCallback callback)
{
    startPos = start;
    endPos = std::move(target);
    if (const Engine::Transform* seen = endPos.Get()) {
        // Gives the run an end point even if the target is gone before the first due frame.
        lastTargetPosition = seen->position();
    } else {
        // Nothing to move toward: the run holds the start.
        lastTargetPosition = start;
        Engine::Debug::LogError("AnimTransform on '" + gameObject().name + "' has no target; it stays at its start.",
                                this);
    }
    // Without a target the run still lasts its full time, then calls back and removes the
    // component.
    Begin(time, 0, std::move(callback));
}

void AnimTransform::OnAnimUpdate(float dt)
{
    if (const Engine::Transform* target = endPos.Get()) lastTargetPosition = target->position();
    // Progress is a share of the whole path: if the target moves from x 10 to 20, a start at 0
    // gives 10 at progress 0.5.
    transform().SetPosition(Engine::Vector3::LerpUnclamped(startPos, lastTargetPosition, dt));
}

}  // namespace Game
