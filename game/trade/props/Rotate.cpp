/*
 * Accumulates an angle over unscaled frame time and writes it as the whole rotation, so x and y
 * are held at 0.
 */
#include "game/trade/props/Rotate.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"

namespace Game {

void Rotate::Update()
{
    z -= rotationsPerSecond * Engine::Time::unscaledDeltaTimeF();
    transform().SetRotation(Engine::Quaternion::Euler({0, 0, z}));
}

}  // namespace Game
