/*
 * Reacts to wheel pins crossing the pointer's trigger: each entering pin starts the pointer's flag
 * and passes its piece's index to the controller's header, and each leaving pin clears the flag.
 */
#include "game/trade/wheel/Stopper.h"

#include "engine/physics/Collider2D.h"
#include "game/trade/wheel/GameController.h"
#include "game/trade/wheel/PieceObject.h"

namespace FortuneWheel {

void Stopper::Start()
{
    // Without an animator, the reference stays empty and pins still update the header.
    if (Engine::Animator* animator = gameObject().GetComponent<Engine::Animator>()) anim = *animator;
}

void Stopper::OnTriggerEnter2D(Engine::Collider2D& other)
{
    if (!other.CompareTag(GameController::kPinTag)) return;
    if (Engine::Animator* animator = anim.Get()) animator->SetBool(kPlayFlag, true);
    Engine::Transform* parent = other.transform().parent();
    PieceObject* piece = parent != nullptr ? parent->gameObject().GetComponent<PieceObject>() : nullptr;
    // Looked up on every entry, so the fallback also works for a controller created after the
    // pointer.
    GameController* target = controller.Get() != nullptr ? controller.Get() : GameController::ins();
    if (piece != nullptr && target != nullptr) target->ShowHeader(piece->index);
}

void Stopper::OnTriggerExit2D(Engine::Collider2D& other)
{
    if (!other.CompareTag(GameController::kPinTag)) return;
    if (Engine::Animator* animator = anim.Get()) animator->SetBool(kPlayFlag, false);
}

}  // namespace FortuneWheel
