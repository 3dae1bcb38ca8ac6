/*
 * Flags a tile as changed by lighting the glow on both looks, so whichever one the screen shows
 * has it on.
 */
#include "game/cards/sets/SetCard.h"

#include "engine/GameObject.h"
#include "game/cards/view/Card.h"

namespace Game {

void SetCard::SetNew()
{
    for (const Engine::Ref<Card>& view : {card, cardAlt}) {
        if (const Card* owned = view.Get()) {
            if (Engine::GameObject* glow = owned->needItGlow.Get()) glow->SetActive(true);
        }
    }
    if (Engine::Animator* animator = anim.Get()) animator->Play(kIsNewState);
}

}  // namespace Game
