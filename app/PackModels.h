#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/math/Vector2.h"
#include "game/cards/shop/CardPacket.h"

namespace App {

/// Add a pack model `name` under `parent` (a `Game::CardPacket`), `size` world units wide and high and a few
/// hundredths thick, facing the camera along -z: its faces "Base" (the body), "Front" and "Top" (the sealed edge)
/// show the pack's material once it is given one. With `pivotOnTop` the model's origin is the middle of its top edge
/// (a booster standing in its box), else its centre. Return the model.
Game::CardPacket& AddPackModel(Engine::GameObject& parent, std::string name, Engine::Vector2 size, bool pivotOnTop);

}  // namespace App
