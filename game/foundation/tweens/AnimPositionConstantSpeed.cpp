/*
 * Turns a speed into a duration: the line is stored first because Length() reads it, so 10 units
 * at speed 5 take 2 seconds.
 */
#include "game/foundation/tweens/AnimPositionConstantSpeed.h"

#include <utility>

namespace Game {

void AnimPositionConstantSpeed::Animate(const Engine::Vector3& start, const Engine::Vector3& end, float speed)
{
    Animate(start, end, speed, nullptr);
}

void AnimPositionConstantSpeed::Animate(const Engine::Vector3& start, const Engine::Vector3& end, float speed,
                                        AnimCallback callback)
{
    SetLine(start, end);
    BeginAtSpeed(speed, Length(), 0, std::move(callback));
}

}  // namespace Game
