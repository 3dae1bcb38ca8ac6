/*
 * Plays a named state on the animator found at the time of each call, so no reference needs to be
 * kept or refreshed.
 */
#include "game/trade/skinshop/DisplayModel.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"

namespace Game {

void DisplayModel::PlayAnim() const
{
    if (Engine::Animator* animator = gameObject().GetComponentInChildren<Engine::Animator>()) animator->Play("Victory");
}

void DisplayModel::StopAnims() const
{
    if (Engine::Animator* animator = gameObject().GetComponentInChildren<Engine::Animator>()) animator->Play("Idle");
}

}  // namespace Game
