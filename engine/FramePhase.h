#pragma once

namespace Engine {

/// The steps of one frame, in order. Engine systems (UI, physics, animation, rendering) attach to a phase.
enum class FramePhase {
    Input,       ///< input state updated, then UI and pointer dispatch
    SceneLoads,  ///< finished scene loads and unloads
    Awake,       ///< creation hooks of new objects
    Start,       ///< `Start` of new behaviours
    FixedStep,   ///< each fixed step: physics systems, then `FixedUpdate`, then routines waiting for the step
    Update,      ///< `Update` by execution order
    Routines,    ///< routine resumption and `Invoke` calls
    Animate,     ///< animators
    LateUpdate,  ///< `LateUpdate`
    Render,      ///< drawing
    EndOfFrame,  ///< end-of-frame waits
    Destroy,     ///< deferred destroys, then the preference commit
};

}  // namespace Engine
