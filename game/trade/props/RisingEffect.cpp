/*
 * Hands the rise to an added AnimLocalPosition, whose end callback destroys the object.
 */
#include "game/trade/props/RisingEffect.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/foundation/tweens/AnimLocalPosition.h"

namespace Game {

void RisingEffect::Start()
{
    const Engine::Vector3 from = transform().localPosition();
    // The callback captures a Ref instead of this component, so if the object goes before the
    // animation ends, Get gives null and nothing is destroyed twice.
    Engine::Ref<Engine::GameObject> effect(gameObject());
    gameObject().AddComponent<AnimLocalPosition>().Animate(from, from + Engine::Vector3::up * riseDistance, seconds, 0,
                                                           [effect] {
                                                               if (Engine::GameObject* object = effect.Get())
                                                                   Engine::Destroy(*object);
                                                           });
}

}  // namespace Game
