#pragma once

#include "engine/Behaviour.h"
#include "engine/math/Vector3.h"

namespace Game {

/// A booster lying in the box of the booster pick: where it rests, so the pick can raise it and put it back.
class BoxCard : public Engine::Behaviour {
public:
    Engine::Vector3 originalPosition;  ///< The resting local position (scene data).
};

}  // namespace Game
