/*
 * Draws a new random start time on each enable, so an object switched off and on again changes its
 * offset.
 */
#include "game/foundation/tweens/RandomAnimationOffset.h"

#include "engine/anim/Animator.h"
#include "engine/runtime/Random.h"

namespace Game {

void RandomAnimationOffset::OnEnable()
{
    if (Engine::Animator* animator = GetComponent<Engine::Animator>())
        animator->Play("Idle", 0, Engine::Random::Range(0.0f, 1.0f));
}

}  // namespace Game
