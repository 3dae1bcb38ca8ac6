#include "game/foundation/tweens/AnimCoinUp.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/runtime/Random.h"

namespace Game {

void AnimCoinUp::Animate(float time, float coinSpeed)
{
    speed = coinSpeed;
    velocity.x = static_cast<float>(Engine::Random::Range(-10, 10)) * speed;
    velocity.y = -30 * speed;
    Begin(time, 0, nullptr);
}

void AnimCoinUp::OnAnimUpdate(float dt)
{
    (void)dt;  // the progress only bounds the lifetime
    // A frame without game time moves nothing, so the coin waits with the rest of the game while it is paused.
    if (!(Engine::Time::deltaTime() > 0)) return;
    velocity.y += Engine::Time::deltaTimeF() * 60 * speed;
    transform().SetLocalPosition(transform().localPosition() + Engine::Vector3(velocity.x, velocity.y, 0));
}

}  // namespace Game
