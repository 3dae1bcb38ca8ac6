/*
 * Makes the scene's character templates reachable through `instance` from `Awake` on.
 */
#include "game/trade/props/CharacterDatabase.h"

namespace Game {

void CharacterDatabase::Awake()
{
    instance = *this;
}

}  // namespace Game
