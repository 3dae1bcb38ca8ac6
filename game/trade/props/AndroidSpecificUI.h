#pragma once

#include "engine/Behaviour.h"

namespace Game {

/// An interface element for Android in review mode only: when it starts it hides its object unless the game runs on
/// Android (the desktop reports Android) and the studio's review mode is on. Main thread.
class AndroidSpecificUI final : public Engine::Behaviour {
protected:
    /// Hide the object unless on Android in review mode.
    void Start() override;
};

}  // namespace Game
