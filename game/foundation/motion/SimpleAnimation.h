#pragma once

#include <functional>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/math/Vector3.h"

namespace Game {

/// A run of a value from 0 to 1 over `time` seconds of game time, handed to `onFrame` at every step: the launch
/// bar, the trade gauge and the flights of cards and hands are driven by it.
///
/// Each run lives on a scene object of its own named "Animation", made by the static constructors in the active
/// scene (once the game runs, the persistent game scene, so a run outlives the content scene it was started from:
/// callbacks capture `Ref`s and check them). The run starts on the object's first frame: it waits `delay` seconds
/// of real time, then steps once per frame, p = clamp(p + game-time delta / `time`, 0, 1), calling `onFrame` with
/// p, until p reaches 1; it then calls `onFrame` with 1 once more and `onComplete`, and destroys its object. So
/// `onFrame` receives 1 twice at the end. A `time` of 0 or less gives 1 at the first step. While the time scale is
/// 0 the delay still passes but p stands still. Main thread.
class SimpleAnimation final : public Engine::Behaviour {
public:
    float time = 0;                      ///< Seconds of game time for the run from 0 to 1; 0 or less: one step.
    float delay = 0;                     ///< Seconds of real time before the run.
    bool stop = false;                   ///< Set by `Stop`: the run ends at its next step without final callbacks.
    std::function<void(float)> onFrame;  ///< Called with p at every step; may be empty.
    std::function<void()> onComplete;    ///< Called once after the last step, unless stopped; may be empty.

    /// Name of every run's scene object.
    static constexpr const char* kObjectName = "Animation";

    /// Start a run of `time` game seconds after `delay` real seconds; return its component.
    static SimpleAnimation& AnimateLinear(float time, float delay, std::function<void(float)> onFrame,
                                          std::function<void()> onComplete);
    /// Start a run of `time` game seconds at once; return its component.
    static SimpleAnimation& AnimateLinear(float time, std::function<void(float)> onFrame,
                                          std::function<void()> onComplete);
    /// Move `t` in a straight line from where it is now to the world position `to` over `time` game seconds. Should
    /// `t` be destroyed, the run ends as `Stop` ends it.
    static SimpleAnimation& AnimatePosition(float time, Engine::Transform& t, const Engine::Vector3& to,
                                            std::function<void()> onComplete);
    /// Move `t` toward the position of `to`, read at every step; once `to` is destroyed the run goes on toward the
    /// position last read. Should `t` be destroyed, the run ends as `Stop` ends it.
    static SimpleAnimation& AnimatePosition(float time, Engine::Transform& t, Engine::Transform& to,
                                            std::function<void()> onComplete);

    /// End the run at its next step: its object goes, and neither the final `onFrame` nor `onComplete` is called.
    void Stop() { stop = true; }

protected:
    void Start() override;

private:
    // A position run: `from` to the target, which is `target` while it lives and its last read position after.
    static SimpleAnimation& AnimateTo(float time, Engine::Transform& t, Engine::Ref<Engine::Transform> target,
                                      const Engine::Vector3& to, std::function<void()> onComplete);
    Engine::Routine Run(Engine::Ref<SimpleAnimation> self);
};

}  // namespace Game
