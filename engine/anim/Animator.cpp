/*
 * Plays the state machine of an AnimatorController: each layer holds a current state, perhaps a
 * next one it fades to, and their normalized times. Calls that need the controller first go
 * through Sync or Ready, which bind it and fill the parameter values and layers. Advance steps the
 * layers; StepLayer moves the times, fires the clip events that were crossed, and then completes a
 * fade or takes a transition, which ends in StartState. Handlers called on the way may start
 * states, rebind or destroy the animator, so the life token and `generation` are checked before
 * the step goes on.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/anim/IAnimatorIKHandler.h"
#include "engine/anim/internal/AnimHash.h"
#include "engine/anim/internal/AnimState.h"

namespace Engine {

namespace {

// Returned by parameters() when no controller is bound, since that method hands out a reference.
const std::vector<AnimatorControllerParameter> kNoParameters;

// Normalized time after moving `state` on by `deltaTime` seconds of animator time.
double Advanced(const AnimatorState& state, double time, double deltaTime)
{
    const double step = deltaTime * state.speed;
    if (step <= 0) return time;  // held (speed 0, or a negative step)
    const double length = state.length();
    // Handled apart because the division below needs a length above 0; a looping state without
    // length keeps its time.
    if (length <= 0) return state.loop() ? time : std::max(time, 1.0);  // an empty one-shot ends at once
    // Time counts in plays, not seconds: 0.5 s at speed 2 on a state of 4 s adds 1 / 4 = 0.25. It
    // is not wrapped on a loop, so the whole part counts finished loops.
    return time + step / length;
}

// Normalized position of an event in its clip, within 0..1.
double EventPosition(const AnimationEvent& event, double length)
{
    return length <= 0 ? 0.0 : std::clamp(event.time / length, 0.0, 1.0);
}

// Whether `state`, moved from `before` to `after` this step, is at the exit time of a transition: on a looping
// state with an exit time below 1, when a loop's exit point was crossed in (before, after] (conditions met later
// in the loop wait for the next loop); otherwise from the time it is passed on.
bool ExitReached(const AnimatorState& state, double before, double after, double exitTime)
{
    // An exit time of 1 or more on a loop counts total plays: 1.5 is reached halfway through the
    // second loop and stays reached.
    if (!state.loop() || exitTime >= 1) return after >= exitTime;
    // The left side is the last exit point at or before `after`. With exit time 0.75, a step from
    // 1.5 to 1.8 gives floor(1.05) + 0.75 = 1.75 > 1.5, so it is reached; the next step from 1.8
    // to 2.0 gives 1.75 again, which is not above 1.8.
    return std::floor(after - exitTime) + exitTime > before;
}

// Clip time in seconds at normalized time `time`.
float ClipSeconds(const AnimatorState& state, double time)
{
    // A loop uses the fraction of its time, so 2.25 on a 2 s clip reads at 0.5 s; a one-shot past
    // its end holds the last moment.
    const double fraction = state.loop() ? time - std::floor(time) : std::min(time, 1.0);
    return static_cast<float>(fraction * state.length());
}

}  // namespace

// An event crossed during a step, copied so that it can be fired after the times are updated.
// `position` includes the loop count: 2.5 is the middle of the third loop.
struct Animator::PendingEvent {
    int layer;
    const AnimatorState* state;  // controller data; valid while the generation holds
    AnimationEvent event;
    double position;
};

int Animator::StringToHash(std::string_view name)
{
    return internal::HashName(name);
}

// ---------------------------------------------------------------------------------------------------------------
// Enable and binding

void Animator::OnEnable()
{
    auto& animators = internal::Animators().animators;
    // An animator already in the list is not added again, so it is not entered twice.
    if (std::none_of(animators.begin(), animators.end(), [this](const Ref<Animator>& a) { return a.Get() == this; })) {
        animators.emplace_back(*this);
    }
}

void Animator::OnDisable()
{
    if (auto* state = internal::FindAnimators()) {
        // Also sweeps out entries whose animator no longer exists.
        std::erase_if(state->animators,
                      [this](const Ref<Animator>& a) { return a.Get() == nullptr || a.Get() == this; });
    }
    ++generation;  // a step that disabled us drops its remaining events
    // With the flag set, the binding, the states with their times and the parameter values survive
    // until the animator is used again.
    if (!keepAnimatorStateOnDisable) {
        bound.reset();  // rebound from the defaults at the next use
        layers.clear();
        values.clear();
    }
}

void Animator::Sync() const
{
    // Three cases: another controller is bound from scratch, an unchanged revision costs only this
    // comparison, and a newer revision appends what is missing while running states and set values
    // stay. Even const readers call this, so the fields it fills are mutable.
    if (runtimeAnimatorController != bound) {
        Bind();
        return;
    }
    if (!bound || bound->revision() == boundRevision) return;
    // Parts added to the controller since the last use: parameters and layers only grow.
    boundRevision = bound->revision();
    const auto& parameterList = bound->parameters();
    // Starting at the current size keeps values already set. values[i] belongs to parameter i;
    // FindValue and ConditionsHold index by that.
    for (std::size_t i = values.size(); i < parameterList.size(); ++i) {
        values.push_back({parameterList[i].defaultFloat, parameterList[i].defaultInt, parameterList[i].defaultBool});
    }
    const auto& layerList = bound->layers();
    for (std::size_t i = layers.size(); i < layerList.size(); ++i)
        layers.push_back({.weight = layerList[i].defaultWeight});
    for (std::size_t i = 0; i < layers.size(); ++i) {
        LayerRun& run = layers[i];
        // A layer already in a state is left alone, and one whose definition has no default state
        // yet is looked at again at the next revision.
        if (run.state >= 0 || layerList[i].defaultState < 0) continue;
        run.state = layerList[i].defaultState;
        run.time = 0;
        run.fresh = true;
        // The default state does not pass through StartState, so its entry is logged here.
        Record(AnimatorLogEntry::Kind::StateEntered, static_cast<int>(i), StateAt(static_cast<int>(i), run.state)->name,
               "", 0);
    }
}

void Animator::Bind() const
{
    bound = runtimeAnimatorController;
    layers.clear();
    values.clear();
    // Makes a step in progress drop its pending events, whose state pointers lead into the data of
    // the controller bound before.
    ++generation;
    if (!bound) return;
    // Lets Ready warn again if the controller goes missing later.
    warnedNoController = false;
    boundRevision = ~bound->revision();  // differs: Sync fills parameters and layers from the defaults
    // `bound` now equals the assigned controller, so this call passes the Bind branch and does not
    // recurse again.
    Sync();
}

void Animator::Rebind()
{
    // With `bound` empty, Sync sees an assigned controller as new and starts over: default
    // parameter values, layer weights and states.
    bound.reset();
    Sync();
}

bool Animator::Ready() const
{
    Sync();
    if (bound) return true;
    // Warns once until a controller is bound again, so that a call made every frame does not flood
    // the log.
    if (!warnedNoController) {
        warnedNoController = true;
        Debug::LogWarning("Animator is not playing an AnimatorController", this);
    }
    return false;
}

const AnimatorState* Animator::StateAt(int layer, int state) const
{
    // An index out of range gives null, including the -1 that stands for no state, so callers can
    // pass `run.state` or `run.next` unchecked. The result points into the controller's own data.
    if (!bound || layer < 0 || layer >= bound->layerCount()) return nullptr;
    const auto& states = bound->layers()[static_cast<std::size_t>(layer)].states;
    if (state < 0 || state >= static_cast<int>(states.size())) return nullptr;
    return &states[static_cast<std::size_t>(state)];
}

int Animator::ResolveLayer(int layer, int stateHash) const
{
    // Layer -1 means the first layer, counted from 0, that has the state. Other indices must exist
    // and contain it; each failure is logged and gives -1. The method reads `bound` unchecked, so
    // callers go through Ready first.
    if (layer == -1) {
        for (int i = 0; i < bound->layerCount(); ++i) {
            if (bound->FindStateIndex(i, stateHash) >= 0) return i;
        }
        Debug::LogWarning("Animator.GotoState: State could not be found", this);
        return -1;
    }
    if (layer < 0 || layer >= bound->layerCount()) {
        Debug::LogWarning("Invalid Layer Index '" + std::to_string(layer) + "'", this);
        return -1;
    }
    if (bound->FindStateIndex(layer, stateHash) < 0) {
        Debug::LogWarning("Animator.GotoState: State could not be found", this);
        return -1;
    }
    return layer;
}

// ---------------------------------------------------------------------------------------------------------------
// Playback

void Animator::Play(std::string_view stateName, int layer, float normalizedTime)
{
    Play(internal::HashName(stateName), layer, normalizedTime);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime)
{
    if (!Ready()) return;
    const int target = ResolveLayer(layer, stateNameHash);
    if (target < 0) return;
    const int state = bound->FindStateIndex(target, stateNameHash);
    LayerRun& run = layers[static_cast<std::size_t>(target)];
    // Negative infinity asks to leave a state alone that is already playing; if another state
    // plays or a fade runs, the state starts at 0. Finite negative times are raised to 0.
    const bool keep = std::isinf(normalizedTime) && normalizedTime < 0;
    if (keep && run.state == state && run.next < 0) return;
    // Cancelling the fade first keeps StartState from completing it, so the faded-to state does
    // not become current in between.
    run.next = -1;
    StartState(target, state, keep ? 0.0 : std::max(0.0f, normalizedTime), 0);
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset)
{
    CrossFade(internal::HashName(stateName), normalizedTransitionDuration, layer, normalizedTimeOffset);
}

void Animator::CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer, float normalizedTimeOffset)
{
    if (!Ready()) return;
    const int target = ResolveLayer(layer, stateNameHash);
    if (target < 0) return;
    const LayerRun& run = layers[static_cast<std::size_t>(target)];
    const AnimatorState* current = StateAt(target, run.state);
    // The duration is a fraction of the current state's length: 0.25 on a 2 s state is 0.5 s.
    // Without a current state it becomes 0, and the switch is immediate.
    const double seconds = std::max(0.0f, normalizedTransitionDuration) * (current ? current->length() : 0.0f);
    const bool keep = std::isinf(normalizedTimeOffset) && normalizedTimeOffset < 0;
    CrossFadeSeconds(stateNameHash, seconds, target, keep ? 0.0 : std::max(0.0f, normalizedTimeOffset), keep);
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer,
                                    float fixedTimeOffset)
{
    if (!Ready()) return;
    const int hash = internal::HashName(stateName);
    const int target = ResolveLayer(layer, hash);
    if (target < 0) return;
    // Not null, because ResolveLayer has just found the state in this layer.
    const AnimatorState* state = StateAt(target, bound->FindStateIndex(target, hash));
    const double length = state->length();
    // Turns seconds into a fraction of the target's length: 0.5 s into a 2 s state is 0.25. A
    // state without length starts at 0.
    const double offset = length > 0 ? std::max(0.0f, fixedTimeOffset) / length : 0.0;
    CrossFadeSeconds(hash, std::max(0.0f, fixedTransitionDuration), target, offset, false);
}

void Animator::CrossFadeSeconds(int stateHash, double seconds, int layer, double normalizedOffset, bool keepIfPlaying)
{
    const int state = bound->FindStateIndex(layer, stateHash);
    LayerRun& run = layers[static_cast<std::size_t>(layer)];
    // During a fade the state being faded to counts as the playing one, so asking for it again
    // does not restart it, while asking for the state being left starts a new fade back to it.
    if (keepIfPlaying && (run.next >= 0 ? run.next == state : run.state == state)) return;
    StartState(layer, state, normalizedOffset, seconds);
}

void Animator::StartState(int layer, int state, double normalizedStart, double fadeSeconds)
{
    // Play, the cross-fades and TakeTransition all end here. The indices must be valid, as they
    // are used unchecked.
    LayerRun& run = layers[static_cast<std::size_t>(layer)];
    if (run.next >= 0) CompleteFade(run);  // a new fade starts from where the running one was heading
    // Without a fade time, or with no state to fade from, the layer switches at once.
    if (fadeSeconds <= 0 || run.state < 0) {
        run.state = state;
        run.time = normalizedStart;
        // A fresh state also fires events that lie exactly at its start position; otherwise an
        // event at time 0 would be missed on entry.
        run.fresh = true;
    } else {
        run.next = state;
        run.nextTime = normalizedStart;
        run.nextFresh = true;
        run.fadeElapsed = 0;
        run.fadeDuration = fadeSeconds;
    }
    // Tells a step in progress that its collected events are out of date. The counter is shared by
    // the layers, so a handler that starts a state on another layer ends the step of this one too.
    ++generation;
    Record(AnimatorLogEntry::Kind::StateEntered, layer, StateAt(layer, state)->name, "", normalizedStart);
}

void Animator::CompleteFade(LayerRun& run) const
{
    // Needs a next state. Its time and fresh flag come along, so it plays on without a jump and
    // still fires an event at its start if it has not been stepped yet.
    run.state = run.next;
    run.time = run.nextTime;
    run.fresh = run.nextFresh;
    run.next = -1;
    run.fadeElapsed = run.fadeDuration = 0;
}

void Animator::FinishCurrentState(int layer)
{
    if (!Ready()) return;
    if (layer < 0 || layer >= static_cast<int>(layers.size())) {
        Debug::LogWarning("Invalid Layer Index '" + std::to_string(layer) + "'", this);
        return;
    }
    // A step of zero seconds on this layer alone; `finish` moves the state to its end, and events
    // and transitions then follow as in a normal step.
    Advance(0, layer, true);
}

void Animator::Update(float deltaTime)
{
    // The animator's speed is applied here and in StepFrame, the state's own speed later in
    // Advanced: 0.1 s at speeds 2 and 3 moves a state by 0.6 s.
    Advance(static_cast<double>(deltaTime) * speed);
}

void Animator::StepFrame()
{
    const double seconds =
        updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Advance(seconds * speed);
}

void Animator::Advance(double deltaTime, int onlyLayer, bool finish)
{
    Sync();
    if (!bound) return;
    // The token is held by shared ownership, so it can still be asked after the animator is gone,
    // when no member may be touched.
    const std::shared_ptr<ObjectLife> life = Life();  // a handler may destroy us at once
    // A handler that deactivates or disables the animator ends the step, but stepping one that was
    // inactive from the start runs through.
    const bool wasActive = isActiveAndEnabled();
    // Negative time counts as 0, so neither states nor fades run backwards.
    deltaTime = std::max(0.0, deltaTime);
    bool aimed = false;  // an IK pass ran: the look-at holds this step's aim
    // The size is read anew on each turn, because a handler may have changed the layers.
    for (int layer = 0; layer < static_cast<int>(layers.size()); ++layer) {
        if (onlyLayer >= 0 && layer != onlyLayer) continue;
        StepLayer(layer, deltaTime, finish);
        if (!life->alive || (wasActive && !isActiveAndEnabled())) return;
        // Checked again after StepLayer, as its handlers may have bound a controller with fewer
        // layers or none.
        if (!bound || layer >= bound->layerCount() || !bound->layers()[static_cast<std::size_t>(layer)].iKPass) {
            continue;
        }
        aimed = true;
        // IK handlers run after the layer's events and transitions, so they see a state entered in
        // this same step. An exception from one is logged and does not keep the others from
        // running.
        for (const auto& component : gameObject().Components()) {
            auto* handler = dynamic_cast<IAnimatorIKHandler*>(component.get());
            auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            if (handler == nullptr || behaviour == nullptr || !behaviour->enabled) continue;
            try {
                handler->OnAnimatorIK(layer);
            } catch (const std::exception& error) {
                Debug::LogException(error, component.get());
            }
            if (!life->alive) return;
        }
    }
    // Done once after the last layer, so the head follows the aim as the handlers of the stepped
    // layers left it.
    if (aimed) TurnHead();
}

void Animator::TurnHead()
{
    if (!isHuman() || !avatar->BonePath(HumanBodyBones::Head)) return;
    Transform* head = GetBoneTransform(HumanBodyBones::Head);
    if (head == nullptr) return;
    // The rest rotation is read only when a different head is found. Reading it on each step would
    // take this method's own result as rest, and the head would drift.
    if (headRest.first.Get() != head) headRest = {Ref<Transform>(*head), head->localRotation()};
    const Quaternion parent = head->parent() != nullptr ? head->parent()->rotation() : Quaternion::identity;
    // The rest rotation in world space, so the head's rest follows the body's movement.
    const Quaternion rest = parent * headRest.second;
    const Vector3 towards = lookPosition - head->position();
    // With no weight the head returns to rest. A target at the head's own position does the same,
    // since it gives no direction to look in.
    if (lookWeight <= 0 || towards.sqrMagnitude() < Vector3::kEpsilon * Vector3::kEpsilon) {
        head->SetLocalRotation(headRest.second);
        return;
    }
    // Blends from the rest rotation, not the present one, so a weight of 0.5 stays halfway instead
    // of creeping closer with each step.
    head->SetRotation(Quaternion::Slerp(rest, Quaternion::LookRotation(towards, Vector3::up), lookWeight));
}

void Animator::StepLayer(int layer, double deltaTime, bool finish)
{
    // A layer without a state has nothing to move. For the others, times are written before any
    // event fires, so a handler that queries the animator sees the times after the step, and a
    // state it starts is not overwritten.
    if (layers[static_cast<std::size_t>(layer)].state < 0) return;
    const std::shared_ptr<ObjectLife> life = Life();  // a handler may destroy us at once: check it first
    const std::uint64_t startGeneration = generation;
    LayerRun& run = layers[static_cast<std::size_t>(layer)];
    // Finishing during a fade jumps to the incoming state and finishes that one.
    if (finish && run.next >= 0) CompleteFade(run);

    std::vector<PendingEvent> pending;
    // Copies into `pending` the events that `state` crosses between two times; nothing is called
    // yet.
    auto collect = [&](const AnimatorState& state, double before, double after, bool fresh) {
        if (!fireEvents || !state.motion || state.motion->events().empty()) return;
        const auto& events = state.motion->events();
        const double length = state.length();
        auto crossed = [&](double position) {
            // The range excludes its start, so an event at 0.5 fires in the step from 0.3 to 0.5
            // and not again in the one from 0.5 to 0.7. A fresh state includes its start, as no
            // earlier step covered it.
            return (fresh ? position >= before : position > before) && position <= after;
        };
        if (!state.loop() || length <= 0) {
            for (const AnimationEvent& event : events) {
                const double position = EventPosition(event, length);
                // Without length there is no time to cross, so all events fire in the first step
                // after entry and not in later ones, even on a looping state.
                if (length <= 0 ? fresh : crossed(position)) pending.push_back({layer, &state, event, position});
            }
            return;
        }
        // Limits the events of a very long step to its last loops. Only the collecting is cut
        // short; the state's time still moves the full way.
        if (after - before > kMaxLoopsPerStep) {
            before = after - kMaxLoopsPerStep;
            fresh = false;
        }
        // Visits each loop the step touches. From 0.8 to 2.1 these are loops 0, 1 and 2; an event
        // at 0.5 lies at 0.5, 1.5 and 2.5, and only 1.5 is crossed.
        for (double loop = std::floor(before); loop <= std::floor(after); loop += 1) {
            for (const AnimationEvent& event : events) {
                const double position = loop + EventPosition(event, length);
                if (crossed(position)) pending.push_back({layer, &state, event, position});
            }
        }
    };

    const AnimatorState& current = *StateAt(layer, run.state);
    const double before = run.time;
    double after = Advanced(current, before, deltaTime);
    // A loop goes to its next whole number, 1.3 to 2, and a one-shot to 1, or stays if it is
    // already past that. This works at speed 0 too.
    if (finish) after = current.loop() ? std::floor(before) + 1 : std::max(before, 1.0);
    collect(current, before, after, run.fresh);
    run.time = after;
    run.fresh = false;
    // During a fade both states move on and both fire events; those of the outgoing state come
    // first, without sorting the two by time.
    if (run.next >= 0) {
        const AnimatorState& next = *StateAt(layer, run.next);
        const double nextAfter = Advanced(next, run.nextTime, deltaTime);
        collect(next, run.nextTime, nextAfter, run.nextFresh);
        run.nextTime = nextAfter;
        run.nextFresh = false;
        // Fades count animator seconds; the speeds of the two states do not shorten or stretch
        // them.
        run.fadeElapsed += deltaTime;
    }

    auto interrupted = [&] {
        // Covers what makes `pending` outdated: the animator destroyed, disabled or rebound, a
        // state started, or another controller assigned that Sync has not picked up yet. The last
        // two tests read members, so they need the first.
        return !life->alive || generation != startGeneration || runtimeAnimatorController != bound;
    };
    for (const PendingEvent& event : pending) {
        if (interrupted()) return;
        Fire(event);
    }
    if (interrupted()) return;

    // A Sync run by a handler may have added layers without a new generation, and that can move
    // the entries, so `run` is no longer used from here on.
    LayerRun& settled = layers[static_cast<std::size_t>(layer)];
    // No transition is taken while a fade runs, nor in the step that completes it; the new state
    // is examined from the next step on.
    if (settled.next >= 0) {
        if (settled.fadeElapsed >= settled.fadeDuration) CompleteFade(settled);
        return;
    }
    EvaluateTransitions(layer, before, after);
}

// ---------------------------------------------------------------------------------------------------------------
// Transitions

void Animator::EvaluateTransitions(int layer, double before, double after)
{
    const AnimatorControllerLayer& definition = bound->layers()[static_cast<std::size_t>(layer)];
    const int currentIndex = layers[static_cast<std::size_t>(layer)].state;
    const AnimatorState& current = *StateAt(layer, currentIndex);
    // Exit time and conditions must both hold where both are given. `before` and `after` are times
    // of the current state, so exit times of any-state transitions are measured on it too.
    auto ready = [&](const AnimatorStateTransition& transition) {
        if (transition.conditions.empty() && !transition.hasExitTime) return false;  // never taken
        if (transition.hasExitTime && !ExitReached(current, before, after, transition.exitTime)) return false;
        return ConditionsHold(transition);
    };
    // Any-state transitions go before the state's own, and within each list the first ready one
    // wins.
    for (const AnimatorStateTransition& transition : definition.anyStateTransitions) {
        // Without this test, a condition that stays true would restart the current state again and
        // again.
        if (!transition.canTransitionToSelf &&
            bound->FindStateIndex(layer, transition.destinationState) == currentIndex) {
            continue;
        }
        if (ready(transition)) {
            TakeTransition(layer, transition);
            // At most one transition is taken per step. `current` is also no longer the state the
            // layer is heading for.
            return;
        }
    }
    for (const AnimatorStateTransition& transition : current.transitions) {
        if (ready(transition)) {
            TakeTransition(layer, transition);
            return;
        }
    }
}

bool Animator::ConditionsHold(const AnimatorStateTransition& transition) const
{
    // All conditions must hold; an empty list holds, which lets a transition depend on its exit
    // time alone.
    for (const AnimatorCondition& condition : transition.conditions) {
        const int index = bound->FindParameterIndex(condition.parameterHash);
        // A condition on an unknown parameter fails without a log entry, unlike the public getters
        // and setters.
        if (index < 0) return false;
        const AnimatorControllerParameterType type = bound->parameters()[static_cast<std::size_t>(index)].type;
        const ParameterValue& value = values[static_cast<std::size_t>(index)];
        const float number =
            type == AnimatorControllerParameterType::Float ? value.floatValue : static_cast<float>(value.intValue);
        const bool flag =
            type == AnimatorControllerParameterType::Bool || type == AnimatorControllerParameterType::Trigger;
        bool holds = false;
        // A mode that does not fit the parameter's type fails: Greater on a bool is false, and so
        // is IfNot on a number.
        switch (condition.mode) {
            case AnimatorConditionMode::If:
                holds = flag && value.boolValue;
                break;
            case AnimatorConditionMode::IfNot:
                holds = flag && !value.boolValue;
                break;
            case AnimatorConditionMode::Greater:
                holds = !flag && number > condition.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = !flag && number < condition.threshold;
                break;
            // Equality is for ints only, and the threshold is cut to an int, so 2.9 compares as 2.
            case AnimatorConditionMode::Equals:
                holds = type == AnimatorControllerParameterType::Int &&
                        value.intValue == static_cast<int>(condition.threshold);
                break;
            case AnimatorConditionMode::NotEqual:
                holds = type == AnimatorControllerParameterType::Int &&
                        value.intValue != static_cast<int>(condition.threshold);
                break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::TakeTransition(int layer, const AnimatorStateTransition& transition)
{
    for (const AnimatorCondition& condition : transition.conditions) {
        const int index = bound->FindParameterIndex(condition.parameterHash);
        // Only triggers are reset; bools keep their value. Triggers that this transition does not
        // name stay set for others.
        if (index >= 0 &&
            bound->parameters()[static_cast<std::size_t>(index)].type == AnimatorControllerParameterType::Trigger) {
            values[static_cast<std::size_t>(index)].boolValue = false;  // a trigger fires one transition
        }
    }
    const LayerRun& run = layers[static_cast<std::size_t>(layer)];
    const AnimatorState* source = StateAt(layer, run.state);
    // A fixed duration is in seconds, otherwise it is a fraction of the source's length: 0.25 of a
    // 2 s state is 0.5 s.
    const double seconds =
        transition.hasFixedDuration ? transition.duration : transition.duration * (source ? source->length() : 0.0f);
    StartState(layer, bound->FindStateIndex(layer, transition.destinationState), transition.offset, seconds);
}

// ---------------------------------------------------------------------------------------------------------------
// Humanoid bones

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const
{
    if (!avatar) return nullptr;
    const std::optional<std::string_view> path = avatar->BonePath(bone);
    // A bone that the avatar does not map gives null quietly; only a mapped path without a
    // transform is worth a warning.
    if (!path) return nullptr;
    // Searched anew on each call, so the result follows changes in the hierarchy.
    Transform* found = transform().Find(*path);
    if (found == nullptr) {
        Debug::LogWarning(
            "Animator.GetBoneTransform: no transform at '" + std::string(*path) + "' for avatar '" + avatar->name + "'",
            this);
    }
    return found;
}

// ---------------------------------------------------------------------------------------------------------------
// Events and the call log

void Animator::Fire(const PendingEvent& pending)
{
    const std::shared_ptr<ObjectLife> life = Life();
    // The log entry and the clip name are taken before any handler runs, because a handler may
    // release the controller that `pending.state` points into.
    Record(AnimatorLogEntry::Kind::EventFired, pending.layer, pending.state->name, pending.event.functionName,
           pending.position);
    const std::string clipName = pending.state->motion ? pending.state->motion->name : pending.state->name;
    struct Receiver {
        IAnimationEventReceiver* receiver;
        const Component* component;
        std::shared_ptr<ObjectLife> life;
    };
    std::vector<Receiver> receivers;  // a snapshot: handlers may add or destroy components
    for (const auto& component : gameObject().Components()) {
        if (auto* receiver = dynamic_cast<IAnimationEventReceiver*>(component.get())) {
            // Each receiver brings its own life token, since its component may be destroyed by a
            // handler before its turn.
            receivers.push_back({receiver, component.get(), component->Life()});
        }
    }
    bool taken = false;
    for (const Receiver& entry : receivers) {
        if (!entry.life->alive) continue;
        try {
            // The call stands left of `||`, so each living receiver gets the event even after
            // another has taken it.
            taken = entry.receiver->OnAnimationEvent(pending.event) || taken;
        } catch (const std::exception& error) {
            taken = true;  // it had the method; the failure is its own
            // The component may have destroyed itself before throwing, so it is named only while
            // alive.
            Debug::LogException(error, entry.life->alive ? entry.component : nullptr);
        }
    }
    // gameObject() may be used only while the animator lives; `pending` belongs to StepLayer's
    // local list and stays readable either way.
    if (!taken && life->alive) {
        Debug::LogError("'" + gameObject().name + "' AnimationEvent '" + pending.event.functionName +
                            "' on animation '" + clipName + "' has no receiver! Are you missing a component?",
                        this);
    }
}

void Animator::Record(AnimatorLogEntry::Kind kind, int layer, const std::string& state, const std::string& functionName,
                      double normalizedTime) const
{
    // The log is bounded: once full, the oldest entry makes room for the new one.
    if (log.size() >= kCallLogCapacity) log.pop_front();
    log.push_back(
        {kind, layer, state, functionName, normalizedTime, Time::frameCount(), Time::time(), Time::unscaledTime()});
}

// ---------------------------------------------------------------------------------------------------------------
// Parameters

Animator::ParameterValue* Animator::FindValue(int id, AnimatorControllerParameterType wanted, std::string_view name)
{
    // `as_const` picks the const overload; without it this method would call itself. Casting the
    // result back is allowed because the animator is not const here.
    return const_cast<ParameterValue*>(std::as_const(*this).FindValue(id, wanted, name));
}

const Animator::ParameterValue* Animator::FindValue(int id, AnimatorControllerParameterType wanted,
                                                    std::string_view name) const
{
    if (!Ready()) return nullptr;
    const int index = bound->FindParameterIndex(id);
    if (index >= 0) {
        const AnimatorControllerParameterType type = bound->parameters()[static_cast<std::size_t>(index)].type;
        const auto isFlag = [](AnimatorControllerParameterType t) {
            return t == AnimatorControllerParameterType::Bool || t == AnimatorControllerParameterType::Trigger;
        };
        // Bools and triggers read and write each other, as in the original.
        if (type == wanted || (isFlag(type) && isFlag(wanted))) return &values[static_cast<std::size_t>(index)];
    }
    // Also reached when the parameter exists with an unfitting type, such as an int read as a
    // float; the warning then shows the parameter's own name instead of the id.
    std::string shown = name.empty() ? std::to_string(id) : std::string(name);
    if (index >= 0) shown = bound->parameters()[static_cast<std::size_t>(index)].name;
    Debug::LogWarning("Parameter '" + shown + "' does not exist.", this);
    return nullptr;
}

void Animator::SetBool(std::string_view name, bool value)
{
    // The look-up goes by hash; the name is passed along only for the warning. If nothing is
    // found, the call changes nothing.
    if (ParameterValue* found = FindValue(internal::HashName(name), AnimatorControllerParameterType::Bool, name)) {
        found->boolValue = value;
    }
}

void Animator::SetBool(int id, bool value)
{
    if (ParameterValue* found = FindValue(id, AnimatorControllerParameterType::Bool)) found->boolValue = value;
}

bool Animator::GetBool(std::string_view name) const
{
    const ParameterValue* found = FindValue(internal::HashName(name), AnimatorControllerParameterType::Bool, name);
    // After a failed look-up, which has been logged, getters return false or 0.
    return found != nullptr ? found->boolValue : false;
}

bool Animator::GetBool(int id) const
{
    const ParameterValue* found = FindValue(id, AnimatorControllerParameterType::Bool);
    return found != nullptr && found->boolValue;
}

void Animator::SetInteger(std::string_view name, int value)
{
    // Numbers do not stand in for each other as bools and triggers do: a float parameter is
    // refused here and keeps its value.
    if (ParameterValue* found = FindValue(internal::HashName(name), AnimatorControllerParameterType::Int, name)) {
        found->intValue = value;
    }
}

void Animator::SetInteger(int id, int value)
{
    if (ParameterValue* found = FindValue(id, AnimatorControllerParameterType::Int)) found->intValue = value;
}

int Animator::GetInteger(std::string_view name) const
{
    const ParameterValue* found = FindValue(internal::HashName(name), AnimatorControllerParameterType::Int, name);
    return found != nullptr ? found->intValue : 0;
}

int Animator::GetInteger(int id) const
{
    const ParameterValue* found = FindValue(id, AnimatorControllerParameterType::Int);
    return found != nullptr ? found->intValue : 0;
}

void Animator::SetFloat(std::string_view name, float value)
{
    if (ParameterValue* found = FindValue(internal::HashName(name), AnimatorControllerParameterType::Float, name)) {
        found->floatValue = value;
    }
}

void Animator::SetFloat(int id, float value)
{
    if (ParameterValue* found = FindValue(id, AnimatorControllerParameterType::Float)) found->floatValue = value;
}

float Animator::GetFloat(std::string_view name) const
{
    const ParameterValue* found = FindValue(internal::HashName(name), AnimatorControllerParameterType::Float, name);
    return found != nullptr ? found->floatValue : 0.0f;
}

float Animator::GetFloat(int id) const
{
    const ParameterValue* found = FindValue(id, AnimatorControllerParameterType::Float);
    return found != nullptr ? found->floatValue : 0.0f;
}

void Animator::SetTrigger(std::string_view name)
{
    if (ParameterValue* found = FindValue(internal::HashName(name), AnimatorControllerParameterType::Trigger, name)) {
        // Steps do not lower the flag by themselves; it waits until TakeTransition uses it or a
        // caller resets it.
        found->boolValue = true;
    }
}

void Animator::SetTrigger(int id)
{
    if (ParameterValue* found = FindValue(id, AnimatorControllerParameterType::Trigger)) found->boolValue = true;
}

void Animator::ResetTrigger(std::string_view name)
{
    if (ParameterValue* found = FindValue(internal::HashName(name), AnimatorControllerParameterType::Trigger, name)) {
        found->boolValue = false;
    }
}

void Animator::ResetTrigger(int id)
{
    if (ParameterValue* found = FindValue(id, AnimatorControllerParameterType::Trigger)) found->boolValue = false;
}

const std::vector<AnimatorControllerParameter>& Animator::parameters() const
{
    Sync();
    return bound ? bound->parameters() : kNoParameters;
}

// ---------------------------------------------------------------------------------------------------------------
// Layers and states

int Animator::layerCount() const
{
    Sync();
    return static_cast<int>(layers.size());
}

std::string Animator::GetLayerName(int layer) const
{
    Sync();
    // Queries about layers answer a bad index with an empty result and no warning, while the calls
    // that change a layer log it.
    if (!bound || layer < 0 || layer >= bound->layerCount()) return {};
    return bound->layers()[static_cast<std::size_t>(layer)].name;
}

int Animator::GetLayerIndex(std::string_view layerName) const
{
    Sync();
    if (!bound) return -1;
    for (int i = 0; i < bound->layerCount(); ++i) {
        // With duplicate names, the lowest index wins.
        if (bound->layers()[static_cast<std::size_t>(i)].name == layerName) return i;
    }
    return -1;
}

float Animator::GetLayerWeight(int layer) const
{
    Sync();
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return 0;
    return layers[static_cast<std::size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight)
{
    if (!Ready()) return;
    if (layer < 0 || layer >= static_cast<int>(layers.size())) {
        Debug::LogWarning("Invalid Layer Index '" + std::to_string(layer) + "'", this);
        return;
    }
    if (layer == 0) return;  // the base layer always weighs 1
    layers[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

bool Animator::HasState(int layer, std::string_view stateName) const
{
    return HasState(layer, internal::HashName(stateName));
}

bool Animator::HasState(int layer, int stateId) const
{
    Sync();
    // Asks the controller directly, without the warnings that ResolveLayer would log for a missing
    // state.
    return bound && bound->FindStateIndex(layer, stateId) >= 0;
}

AnimatorStateInfo Animator::Info(int layer, int state, double time) const
{
    AnimatorStateInfo info;
    const AnimatorState* found = StateAt(layer, state);
    // Without such a state, the caller gets a default-constructed info.
    if (found == nullptr) return info;
    info.name = found->name;
    info.shortNameHash = found->nameHash;
    info.fullPathHash = found->fullPathHash;
    info.tagHash = found->tag.empty() ? 0 : internal::HashName(found->tag);
    // Not wrapped: 2.25 on a loop means two loops done and a quarter of the third.
    info.normalizedTime = static_cast<float>(time);
    info.length = found->length();
    info.speed = found->speed;
    info.speedMultiplier = speed;
    info.loop = found->loop();
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const
{
    Sync();
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return {};
    const LayerRun& run = layers[static_cast<std::size_t>(layer)];
    // During a fade this is still the state being left; the incoming one is reported by
    // GetNextAnimatorStateInfo.
    return Info(layer, run.state, run.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const
{
    Sync();
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return {};
    const LayerRun& run = layers[static_cast<std::size_t>(layer)];
    return run.next >= 0 ? Info(layer, run.next, run.nextTime) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const
{
    Sync();
    return layer >= 0 && layer < static_cast<int>(layers.size()) && layers[static_cast<std::size_t>(layer)].next >= 0;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const
{
    Sync();
    std::vector<AnimatorClipInfo> clips;
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return clips;
    const LayerRun& run = layers[static_cast<std::size_t>(layer)];
    // The share of the incoming clip: 0.5 s into a 2 s fade gives 0.25, which leaves 0.75 for the
    // current one. Without a fade the current clip has weight 1.
    const double fade = run.next >= 0 && run.fadeDuration > 0 ? std::min(1.0, run.fadeElapsed / run.fadeDuration) : 0.0;
    if (const AnimatorState* current = StateAt(layer, run.state); current && current->motion) {
        clips.push_back({current->motion, static_cast<float>(1 - fade)});
    }
    // Outside a fade `run.next` is -1, for which StateAt returns null.
    if (const AnimatorState* next = StateAt(layer, run.next); next && next->motion) {
        clips.push_back({next->motion, static_cast<float>(fade)});
    }
    return clips;
}

std::optional<float> Animator::SampleProperty(std::string_view path, std::string_view propertyName) const
{
    Sync();
    std::optional<float> result;
    // Gives nothing when the state has no clip or the clip has no such curve, so that "not
    // animated" differs from a value of 0.
    auto sample = [&](int layer, int state, double time) -> std::optional<float> {
        const AnimatorState* found = StateAt(layer, state);
        if (found == nullptr || !found->motion) return std::nullopt;
        const AnimationCurve* curve = found->motion->FindCurve(path, propertyName);
        if (curve == nullptr) return std::nullopt;
        return curve->Evaluate(ClipSeconds(*found, time));
    };
    for (int layer = 0; layer < static_cast<int>(layers.size()); ++layer) {
        const LayerRun& run = layers[static_cast<std::size_t>(layer)];
        std::optional<float> value = sample(layer, run.state, run.time);
        if (run.next >= 0) {
            const std::optional<float> incoming = sample(layer, run.next, run.nextTime);
            const float fade =
                run.fadeDuration > 0 ? static_cast<float>(std::min(1.0, run.fadeElapsed / run.fadeDuration)) : 1.0f;
            // From 10 to 20 at fade 0.25 this gives 12.5. If only one of the two states animates
            // the property, its value counts in full and does not fade.
            if (value && incoming)
                value = *value + (*incoming - *value) * fade;
            else if (incoming)
                value = incoming;
        }
        // A layer that does not animate the property leaves the result of the layers below as it
        // is.
        if (!value) continue;
        // The first layer with a value sets the result in full, whatever its weight; later ones
        // pull it towards theirs. 12.5 followed by 20 at weight 0.5 gives 16.25.
        result = result ? *result + (*value - *result) * run.weight : *value;
    }
    return result;
}

}  // namespace Engine
