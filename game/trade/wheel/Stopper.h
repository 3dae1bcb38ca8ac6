#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/anim/Animator.h"
#include "engine/physics/ITriggerHandler2D.h"

namespace FortuneWheel {

class GameController;

/// The wheel's pointer: a 2D trigger that pins tagged "PinPoint" pass through. A pin entering sets the animator
/// bool "isPlay" and shows its piece (the `PieceObject` on the pin's parent) in the controller's header; a pin
/// leaving clears "isPlay".
class Stopper final : public Engine::Behaviour, public Engine::ITriggerHandler2D {
public:
    static constexpr const char* kPlayFlag = "isPlay";

    Engine::Ref<GameController> controller;  ///< Whose header shows the piece; `GameController::ins` when none.

    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnTriggerExit2D(Engine::Collider2D& other) override;

protected:
    /// Take the animator of this object.
    void Start() override;

private:
    Engine::Ref<Engine::Animator> anim;
};

}  // namespace FortuneWheel
