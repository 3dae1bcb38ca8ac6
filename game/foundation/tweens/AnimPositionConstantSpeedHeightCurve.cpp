/*
 * Stores the line and the arc height, takes the duration from the straight length, and adds a sine
 * lift to the linear point each due frame.
 */
#include "game/foundation/tweens/AnimPositionConstantSpeedHeightCurve.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace Game {

void AnimPositionConstantSpeedHeightCurve::Animate(const Engine::Vector3& start, const Engine::Vector3& end,
                                                   float speed, float arcHeight)
{
    Animate(start, end, speed, arcHeight, nullptr);
}

void AnimPositionConstantSpeedHeightCurve::Animate(const Engine::Vector3& start, const Engine::Vector3& end,
                                                   float speed, float arcHeight, AnimCallback callback)
{
    SetLine(start, end);
    height = arcHeight;
    BeginAtSpeed(speed, Length(), 0, std::move(callback));
}

void AnimPositionConstantSpeedHeightCurve::Animate(const Engine::Vector3& start, const Engine::Vector3& end,
                                                   float speed, float arcHeight, AnimProcess process,
                                                   AnimCallback callback)
{
    // Starting a run leaves the process as it was, so it is set here first; the overloads without
    // one keep a process given earlier.
    m_process = std::move(process);
    Animate(start, end, speed, arcHeight, std::move(callback));
}

void AnimPositionConstantSpeedHeightCurve::OnAnimUpdate(float dt)
{
    // Zero at both ends and full at the middle: a height of 2 lifts about 1.41 at progress 0.25
    // and 2 at 0.5.
    const float lift = height * std::sin(std::numbers::pi_v<float> * dt);
    Place(PointAt(dt) + Engine::Vector3(0, lift, 0));
}

}  // namespace Game
