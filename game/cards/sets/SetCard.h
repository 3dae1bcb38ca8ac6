#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/anim/Animator.h"

namespace Game {

class Card;
class UnownedCard;

/// One card tile of the card-set screen: the owned card in both looks (normal and alternative) and the
/// silhouette of a card still missing. The set screen binds and shows one of them. Main thread.
class SetCard final : public Engine::Behaviour {
public:
    /// The animator state played on a card that changed since the screen last looked.
    static constexpr const char* kIsNewState = "IsNew";

    Engine::Ref<Card> card;                ///< The owned card, normal look.
    Engine::Ref<Card> cardAlt;             ///< The owned card, alternative look.
    Engine::Ref<UnownedCard> unownedCard;  ///< The silhouette of a missing card (`UnownedCard`).
    Engine::Ref<Engine::Animator> anim;    ///< Plays "IsNew".

    /// Show the need-it glow of both owned views and play "IsNew".
    void SetNew();
};

}  // namespace Game
