/*
 * Returns its object to the owning pool when the particles stop.
 */
#include "game/foundation/store/ParticlePoolRelease.h"

#include "game/foundation/store/ScenePool.h"

namespace Game {

void ParticlePoolRelease::OnParticleSystemStopped()
{
    ScenePool::Release(gameObject());
}

}  // namespace Game
