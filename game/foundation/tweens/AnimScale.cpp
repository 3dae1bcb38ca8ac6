/*
 * Interpolates the local scale from the value OnAnimBegin reads, which Begin calls before it
 * returns, to the end scale stored just before that.
 */
#include "game/foundation/tweens/AnimScale.h"

#include <utility>

#include "engine/Transform.h"

namespace Game {

void AnimScale::Animate(const Engine::Vector3& start, const Engine::Vector3& end, float time, AnimCallback callback)
{
    startScale = start;
    endScale = end;
    Begin(time, 0, std::move(callback));
}

void AnimScale::OnAnimBegin()
{
    startScale = transform().localScale();
}

void AnimScale::OnAnimUpdate(float dt)
{
    transform().SetLocalScale(Engine::Vector3::LerpUnclamped(startScale, endScale, dt));
}

}  // namespace Game
