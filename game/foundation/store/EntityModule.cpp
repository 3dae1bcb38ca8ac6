/*
 * Records the entity passed at initialization as the module's owner.
 */
#include "game/foundation/store/EntityModule.h"

#include "game/foundation/store/Entity.h"

namespace Game {

void EntityModule::Initialize(Entity& entity)
{
    owner = entity;
}

}  // namespace Game
