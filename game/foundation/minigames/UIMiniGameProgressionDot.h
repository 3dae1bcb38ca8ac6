#pragma once

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Game {

/// One stage's dot in `UIMiniGameProgressDots`: blank until the stage ends, then its success or its fail mark.
class UIMiniGameProgressionDot final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::GameObject> success;  ///< Shown for a won stage.
    Engine::Ref<Engine::GameObject> fail;     ///< Shown for a lost stage.

    /// Show the success mark (`succeeded`) or the fail mark.
    void SetComplete(bool succeeded);

protected:
    /// Hide both marks.
    void Awake() override;
};

}  // namespace Game
