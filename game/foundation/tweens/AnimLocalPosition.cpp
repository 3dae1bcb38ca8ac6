/*
 * The shorter overloads fill in the time, delay and callback the caller leaves out, and they all
 * end in the one that sets the line and then begins the run.
 */
#include "game/foundation/tweens/AnimLocalPosition.h"

#include <utility>

namespace Game {

void AnimLocalPosition::Animate(const Engine::Vector3& start, const Engine::Vector3& end)
{
    Animate(start, end, kDefaultTime, 0, nullptr);
}

void AnimLocalPosition::Animate(const Engine::Vector3& start, const Engine::Vector3& end, float time)
{
    Animate(start, end, time, 0, nullptr);
}

void AnimLocalPosition::Animate(const Engine::Vector3& start, const Engine::Vector3& end, float time, float delay)
{
    Animate(start, end, time, delay, nullptr);
}

void AnimLocalPosition::Animate(const Engine::Vector3& start, const Engine::Vector3& end, float time, float delay,
                                AnimCallback callback)
{
    SetLine(start, end);
    Begin(time, delay, std::move(callback));
}

// The leading delay tells this overload apart: Animate(0.2f, a, b) waits 0.2 seconds, while
// Animate(a, b, 0.2f) moves for 0.2 seconds.
void AnimLocalPosition::Animate(float delay, const Engine::Vector3& start, const Engine::Vector3& end)
{
    Animate(start, end, kDefaultTime, delay, nullptr);
}

}  // namespace Game
