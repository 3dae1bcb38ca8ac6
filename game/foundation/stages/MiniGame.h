#pragma once

#include "engine/Behaviour.h"

namespace Game {

/// Base of the logic of every stage of the shop scene (the pack shop, the booster pick, the pack opening and the
/// card viewer). The stage runner shows the stage's root object and then calls `StartGame`; the stage calls
/// `SimpleStageManager::ProgressStage` when it is done.
///
/// The builder puts a stage's `MiniGame` on an object that is active from the load (not below the stage's hidden
/// root), so its creation hook has run before `StartGame`. Main thread.
class MiniGame : public Engine::Behaviour {
public:
    /// Begin the stage; its root object is shown already.
    virtual void StartGame() = 0;
};

}  // namespace Game
