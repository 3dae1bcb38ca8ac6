#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimatorClipInfo.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerParameter.h"
#include "engine/anim/AnimatorLogEntry.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/AnimatorUpdateMode.h"
#include "engine/anim/Avatar.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Transform;

namespace internal {
struct AnimatorStepper;
}

/// Plays an `AnimatorController` on its object: per layer one current state whose time moves on by the frame's
/// step (game or real time, by `updateMode`), events called as their times are crossed, and transitions taken
/// when their parameters and exit times say so.
///
/// Stepping. Enabled animators on active objects step once per frame in the animate phase (after the routines,
/// before `LateUpdate`); the rest cost nothing. One step of `dt` seconds moves a state by `dt * speed *
/// state.speed / length` in normalized time; layers step in order. Within a layer: the current state (and the
/// state fading in) advance, their crossed events are called, then a finished fade completes or, when no fade
/// runs, the transitions are checked at the new time (any-state ones first). A negative step holds the pose.
///
/// Events. Each crossing of an event's time fires the event once, in time order: the first step after a state is
/// entered covers [start, t1], every later one (t0, t1], so a step that ends on an event's time and the next one
/// never both fire it. On a looping state a step that passes a loop end fires an event once when it passed its
/// time once, twice when it passed it in two loops; a step spanning more than `kMaxLoopsPerStep` loops fires only
/// those of the last ones. A one-shot state's event at its end (normalized 1) fires once, when the state gets
/// there. Events fire on every layer whatever its weight, and from both states of a fade. If a handler plays
/// another state, swaps the controller or disables the animator, the rest of that layer's step is dropped.
///
/// Disable. `OnDisable` (the behaviour disabled or its object deactivated) resets the animator to the
/// controller's defaults, unless `keepAnimatorStateOnDisable` is set; nothing steps while disabled.
///
/// Runtime faults (an unknown state, layer or parameter, no controller) log a warning with the object and change
/// nothing, as the original does. A controller swapped in `runtimeAnimatorController` takes effect at the next
/// use: default states, default parameter values.
class Animator final : public Behaviour {
public:
    /// `normalizedTime` value of `Play` and `CrossFade` meaning "from the start, unless already playing it".
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
    /// Most loops of one state whose events one step fires (a huge step on a tiny looping clip stays cheap).
    static constexpr int kMaxLoopsPerStep = 8;
    /// Entries the call log keeps (the oldest go first).
    static constexpr std::size_t kCallLogCapacity = 256;

    std::shared_ptr<AnimatorController> runtimeAnimatorController;  ///< Shared data played; none: plays nothing.
    std::shared_ptr<Avatar> avatar;  ///< Shared bone mapping of a humanoid character; none: not humanoid.
    float speed = 1;  ///< Factor on every step; 0 holds the pose (states can still be posed with `Play`).
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;  ///< Game time or real time.
    bool keepAnimatorStateOnDisable = false;                     ///< Keep states and parameters across a disable.
    bool fireEvents = true;                                      ///< Whether crossed events call their methods.

    /// Return the hash that names a state or parameter in the `int` overloads.
    [[nodiscard]] static int StringToHash(std::string_view name);

    /* PLAYBACK */

    /// Switch `layer` (-1: the first layer that has the state) to a state at `normalizedTime` (`kKeepTime`: from
    /// 0, or nothing when that state already plays without a fade). Cancels a running fade of the layer.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = kKeepTime);
    /// Fade `layer` into a state over a fraction of the current state's length, starting it at
    /// `normalizedTimeOffset` (`kKeepTime`: 0, or nothing when that state already plays or fades in).
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kKeepTime);
    void CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kKeepTime);
    /// Fade `layer` into a state over `fixedTransitionDuration` seconds, starting it `fixedTimeOffset` seconds in.
    void CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = 0);
    /// Step this animator now by `deltaTime` seconds (times `speed`), as a frame would.
    void Update(float deltaTime);
    /// Go back to the controller's defaults: default states at time 0, default parameter values.
    void Rebind();
    /// For tests and tools: end what `layer` plays now. A running fade completes, then the current state runs to
    /// the end of its loop (a one-shot state to its end), firing its events on the way, and transitions due at
    /// that time are taken, as a step would.
    void FinishCurrentState(int layer = 0);

    /* PARAMETERS */

    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    [[nodiscard]] bool GetBool(std::string_view name) const;
    [[nodiscard]] bool GetBool(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    [[nodiscard]] int GetInteger(std::string_view name) const;
    [[nodiscard]] int GetInteger(int id) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    [[nodiscard]] float GetFloat(std::string_view name) const;
    [[nodiscard]] float GetFloat(int id) const;
    /// Turn a trigger on; it stays on until a transition testing it is taken or `ResetTrigger`.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    /// Return the controller's parameters (empty without controller).
    [[nodiscard]] const std::vector<AnimatorControllerParameter>& parameters() const;
    [[nodiscard]] int parameterCount() const { return static_cast<int>(parameters().size()); }

    /* LAYERS AND STATES */

    /// Return the number of layers (0 without controller).
    [[nodiscard]] int layerCount() const;
    /// Return a layer's name, or empty for a bad index.
    [[nodiscard]] std::string GetLayerName(int layer) const;
    /// Return the index of the layer named `layerName`, or -1.
    [[nodiscard]] int GetLayerIndex(std::string_view layerName) const;
    /// Return a layer's weight (0 for a bad index).
    [[nodiscard]] float GetLayerWeight(int layer) const;
    /// Set a layer's weight, clamped to 0..1; the base layer always weighs 1.
    void SetLayerWeight(int layer, float weight);
    /// Return whether `layer` has a state of this short name or full path, or of this hash.
    [[nodiscard]] bool HasState(int layer, std::string_view stateName) const;
    [[nodiscard]] bool HasState(int layer, int stateId) const;
    /// Return what `layer` plays now (the fading-out state while a fade runs).
    [[nodiscard]] AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    /// Return the state fading in on `layer`, or an empty info when no fade runs.
    [[nodiscard]] AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    /// Return whether a fade runs on `layer`.
    [[nodiscard]] bool IsInTransition(int layer) const;
    /// Return the clips `layer` plays now with their weights (the current and the fading-in state's).
    [[nodiscard]] std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
    /// Return the animated value of a property (see `AnimationClip::SetCurve`) blended over the layers by their
    /// weights and over running fades, or none when no playing clip animates it. For renderers and game code.
    [[nodiscard]] std::optional<float> SampleProperty(std::string_view path, std::string_view propertyName) const;

    /* HUMANOID BONES */

    /// Return whether the avatar makes this a humanoid character (it maps at least one bone).
    [[nodiscard]] bool isHuman() const { return avatar && avatar->isHuman(); }
    /// Return the transform that plays `bone`: the avatar's path for it below this object. Null when the
    /// character is not humanoid, the bone is not mapped, or no transform is at its path (logged as a warning).
    [[nodiscard]] Transform* GetBoneTransform(HumanBodyBones bone) const;

    /* INVERSE KINEMATICS (recorded for IAnimatorIKHandler) */

    // After a step whose layers ran an IK pass, a humanoid character with a mapped head bone turns that head from
    // its authored pose (taken the first time) towards the look-at position by the look-at weight, the head's +z
    // facing it; weight 0 puts it back. Other bones are left to the clips.

    /// Set how much the character looks at the look-at position (0..1).
    void SetLookAtWeight(float weight) { lookWeight = weight < 0 ? 0 : (weight > 1 ? 1 : weight); }
    /// Set the world point the character looks at.
    void SetLookAtPosition(const Vector3& position) { lookPosition = position; }
    [[nodiscard]] float lookAtWeight() const { return lookWeight; }
    [[nodiscard]] const Vector3& lookAtPosition() const { return lookPosition; }

    /* CALL LOG */

    /// Return the latest states entered and events fired, oldest first (at most `kCallLogCapacity`).
    [[nodiscard]] const std::deque<AnimatorLogEntry>& callLog() const { return log; }
    /// Forget the call log.
    void ClearCallLog() { log.clear(); }

protected:
    using Behaviour::Update;  // the per-frame hook; `Update(float)` above is the manual step
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct internal::AnimatorStepper;

    struct LayerRun {
        int state = -1;      // index in the layer's states; -1: nothing plays
        double time = 0;     // normalized time of the current state
        bool fresh = false;  // the next step includes `time` itself (just entered)
        int next = -1;       // state fading in, or -1
        double nextTime = 0;
        bool nextFresh = false;
        double fadeElapsed = 0;   // seconds of animator time
        double fadeDuration = 0;  // seconds of animator time
        float weight = 0;
    };
    struct ParameterValue {
        float floatValue = 0;
        int intValue = 0;
        bool boolValue = false;  // bools and triggers
    };
    struct PendingEvent;

    void StepFrame();
    void Advance(double deltaTime, int onlyLayer = -1, bool finish = false);
    void StepLayer(int layer, double deltaTime, bool finish);
    void TurnHead();
    void EvaluateTransitions(int layer, double before, double after);
    [[nodiscard]] bool ConditionsHold(const AnimatorStateTransition& transition) const;
    void TakeTransition(int layer, const AnimatorStateTransition& transition);
    void StartState(int layer, int state, double normalizedStart, double fadeSeconds);
    void CompleteFade(LayerRun& run) const;
    void Fire(const PendingEvent& pending);
    void Record(AnimatorLogEntry::Kind kind, int layer, const std::string& state, const std::string& functionName,
                double normalizedTime) const;

    void Sync() const;
    void Bind() const;
    [[nodiscard]] bool Ready() const;
    [[nodiscard]] int ResolveLayer(int layer, int stateHash) const;
    [[nodiscard]] const AnimatorState* StateAt(int layer, int state) const;
    [[nodiscard]] AnimatorStateInfo Info(int layer, int state, double time) const;
    ParameterValue* FindValue(int id, AnimatorControllerParameterType wanted, std::string_view name = {});
    [[nodiscard]] const ParameterValue* FindValue(int id, AnimatorControllerParameterType wanted,
                                                  std::string_view name = {}) const;
    void CrossFadeSeconds(int stateHash, double seconds, int layer, double normalizedOffset, bool keepIfPlaying);

    // The played controller and per-layer progress are made lazily from the controller (also by const readers:
    // binding changes nothing a caller could have seen).
    mutable std::shared_ptr<AnimatorController> bound;
    mutable std::uint64_t boundRevision = 0;
    mutable std::vector<LayerRun> layers;
    mutable std::vector<ParameterValue> values;
    mutable std::uint64_t generation = 0;  // raised by every jump; a step drops its work when it changes
    mutable bool warnedNoController = false;
    mutable std::deque<AnimatorLogEntry> log;
    float lookWeight = 0;
    Vector3 lookPosition;
    std::pair<Ref<Transform>, Quaternion> headRest;  // the head bone and its authored local rotation
};

}  // namespace Engine
