/*
 * The shorter overloads forward to the last one, which stores the line before it starts the run;
 * the inherited update then places the object along it.
 */
#include "game/foundation/tweens/AnimPosition.h"

#include <utility>

namespace Game {

void AnimPosition::Animate(const Engine::Vector3& start, const Engine::Vector3& end)
{
    Animate(start, end, kDefaultTime, nullptr);
}

void AnimPosition::Animate(const Engine::Vector3& start, const Engine::Vector3& end, float time)
{
    Animate(start, end, time, nullptr);
}

void AnimPosition::Animate(const Engine::Vector3& start, const Engine::Vector3& end, float time, AnimCallback callback)
{
    SetLine(start, end);
    Begin(time, 0, std::move(callback));
}

}  // namespace Game
