#pragma once

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Game {

/// A small marker of stage scenes: when its object is created it destroys its target, or shows it. Showing gives
/// way when the older mini-game sequencer (`MiniGameManager`) runs and a marker on the same object or one of its
/// ancestors destroys: that object is on its way out, so its target stays as it is. Main thread.
class MiniGameDummyObject final : public Engine::Behaviour {
public:
    /// What the marker does when its object is created.
    enum class DummyBehaviour { DESTROY_ON_AWAKE, ACTIVATE_ON_AWAKE };

    /// The object it acts on; none: the marker's own object (as the editor fills it in).
    Engine::Ref<Engine::GameObject> target;
    DummyBehaviour behaviour = DummyBehaviour::DESTROY_ON_AWAKE;  ///< What it does.

protected:
    /// Destroy or show the target.
    void Awake() override;
};

}  // namespace Game
