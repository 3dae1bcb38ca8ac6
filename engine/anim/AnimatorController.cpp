/*
 * Builds the layers, states, parameters and transitions that animators play, and looks them up by
 * name hash. Builder calls first resolve their layer and states through CheckedLayer and
 * CheckedState, which throw before anything is changed, then append the new part and raise
 * revisionCount so that animators can notice it. Layers, states and transitions sit in deques that
 * only grow at the end, so references to them survive later additions.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/anim/internal/AnimHash.h"

namespace Engine {

// The base layer is made here, so index 0 exists before any state is added and the default layer
// argument of the other builders is valid.
AnimatorController::AnimatorController(std::string name) : name(std::move(name))
{
    AddLayer("Base Layer", 1);
}

// Names are compared as text, and a duplicate throws before the list grows. On a new controller,
// AddLayer("Arms", 1.5f) stores weight 1 and returns index 1.
int AnimatorController::AddLayer(std::string layerName, float defaultWeight)
{
    for (const AnimatorControllerLayer& layer : layerList) {
        if (layer.name == layerName) throw std::invalid_argument("Animator layer '" + layerName + "' already exists");
    }
    AnimatorControllerLayer& added = layerList.emplace_back();
    added.name = std::move(layerName);
    // The new layer is already counted, so size 1 means it is the base layer, whose weight is 1
    // whatever was passed.
    added.defaultWeight = layerList.size() == 1 ? 1.0f : std::clamp(defaultWeight, 0.0f, 1.0f);
    ++revisionCount;
    return static_cast<int>(layerList.size()) - 1;
}

// Parameters live in a vector, so the returned reference holds only until the next AddParameter
// call, which may move them.
AnimatorControllerParameter& AnimatorController::AddParameter(std::string parameterName,
                                                              AnimatorControllerParameterType type)
{
    const int hash = internal::HashName(parameterName);
    if (FindParameterIndex(hash) >= 0) {
        throw std::invalid_argument("Animator parameter '" + parameterName + "' already exists");
    }
    AnimatorControllerParameter& added = parameterList.emplace_back();
    added.name = std::move(parameterName);
    added.nameHash = hash;
    added.type = type;
    ++revisionCount;
    return added;
}

// The clip copies stateName before the name is moved on to the other overload, which does the
// layer and duplicate checks.
AnimatorState& AnimatorController::AddState(std::string stateName, float lengthSeconds, bool loop, int layer)
{
    auto clip = std::make_shared<AnimationClip>(stateName, lengthSeconds, loop);
    return AddState(std::move(stateName), std::move(clip), layer);
}

// The duplicate check goes through the hash lookup, which covers short names and full paths alike.
// Both hashes are taken before stateName is moved into the state.
AnimatorState& AnimatorController::AddState(std::string stateName, std::shared_ptr<AnimationClip> motion, int layer)
{
    AnimatorControllerLayer& target = CheckedLayer(layer);
    if (FindStateIndex(layer, stateName) >= 0) {
        throw std::invalid_argument("Animator state '" + stateName + "' already exists in layer '" + target.name + "'");
    }
    AnimatorState& added = target.states.emplace_back();
    added.nameHash = internal::HashName(stateName);
    added.fullPathHash = internal::HashName(target.name + "." + stateName);
    added.name = std::move(stateName);
    added.motion = std::move(motion);
    // A negative index means the layer has no default yet, so the first state gets index 0 and
    // later ones leave it alone.
    if (target.defaultState < 0) target.defaultState = static_cast<int>(target.states.size()) - 1;
    ++revisionCount;
    return added;
}

void AnimatorController::SetDefaultState(std::string_view stateName, int layer)
{
    // Called for its exceptions: once it returns, the layer index is in range and the lookup below
    // cannot give -1.
    CheckedState(layer, stateName);
    layerList[static_cast<std::size_t>(layer)].defaultState = FindStateIndex(layer, stateName);
    ++revisionCount;
}

// The event is stored in the clip, not in the state, so other states that share this motion get it
// too.
void AnimatorController::AddEvent(std::string_view stateName, AnimationEvent event, int layer)
{
    AnimatorState& state = CheckedState(layer, stateName);
    if (!state.motion) state.motion = std::make_shared<AnimationClip>(state.name, 0.0f, false);
    state.motion->AddEvent(std::move(event));
    ++revisionCount;
}

// Turns the fraction into seconds with the state's present length: 0.5 in a clip of 2 seconds
// gives event.time 1, and 1.5 is clamped to the clip's end at 2. A state without motion has length
// 0, so its event lands at time 0.
void AnimatorController::AddEventAtNormalizedTime(std::string_view stateName, float normalizedTime,
                                                  AnimationEvent event, int layer)
{
    const AnimatorState& state = CheckedState(layer, stateName);
    event.time = std::clamp(normalizedTime, 0.0f, 1.0f) * state.length();
    AddEvent(stateName, std::move(event), layer);
}

// Both states are looked up before the transition is appended, so an unknown name leaves the
// controller as it was.
AnimatorStateTransition& AnimatorController::AddTransition(std::string_view fromState, std::string_view toState,
                                                           int layer)
{
    AnimatorState& from = CheckedState(layer, fromState);
    const AnimatorState& to = CheckedState(layer, toState);
    AnimatorStateTransition& added = from.transitions.emplace_back();
    // Stores the short name even when toState was given as a full path.
    added.destinationState = to.name;
    ++revisionCount;
    return added;
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(std::string_view toState, int layer)
{
    const AnimatorState& to = CheckedState(layer, toState);
    AnimatorStateTransition& added = layerList[static_cast<std::size_t>(layer)].anyStateTransitions.emplace_back();
    added.destinationState = to.name;
    ++revisionCount;
    return added;
}

AnimatorControllerLayer& AnimatorController::GetLayer(int layer)
{
    ++revisionCount;  // the caller may change what animators read
    return CheckedLayer(layer);
}

// Clips are compared by pointer: two states sharing one clip yield one entry, while separate clips
// of equal name both appear. States without motion are skipped.
std::vector<std::shared_ptr<AnimationClip>> AnimatorController::animationClips() const
{
    std::vector<std::shared_ptr<AnimationClip>> clips;
    for (const AnimatorControllerLayer& layer : layerList) {
        for (const AnimatorState& state : layer.states) {
            if (state.motion && std::find(clips.begin(), clips.end(), state.motion) == clips.end()) {
                clips.push_back(state.motion);
            }
        }
    }
    return clips;
}

int AnimatorController::FindStateIndex(int layer, int hash) const
{
    if (layer < 0 || layer >= layerCount()) return -1;
    const auto& states = layerList[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    }
    return -1;
}

// Hashes the text and uses the hash lookup, so "Show" and "Base Layer.Show" find the same state.
int AnimatorController::FindStateIndex(int layer, std::string_view stateName) const
{
    return FindStateIndex(layer, internal::HashName(stateName));
}

int AnimatorController::FindParameterIndex(int hash) const
{
    for (std::size_t i = 0; i < parameterList.size(); ++i) {
        if (parameterList[i].nameHash == hash) return static_cast<int>(i);
    }
    return -1;
}

AnimatorControllerLayer& AnimatorController::CheckedLayer(int layer)
{
    if (layer < 0 || layer >= layerCount()) {
        throw std::invalid_argument("Animator controller '" + name + "' has no layer " + std::to_string(layer));
    }
    return layerList[static_cast<std::size_t>(layer)];
}

AnimatorState& AnimatorController::CheckedState(int layer, std::string_view stateName)
{
    // The layer is checked first, so a bad index is reported as a missing layer and not as a
    // missing state.
    AnimatorControllerLayer& target = CheckedLayer(layer);
    const int index = FindStateIndex(layer, stateName);
    if (index < 0) {
        throw std::invalid_argument("Animator state '" + std::string(stateName) + "' not found in layer '" +
                                    target.name + "'");
    }
    return target.states[static_cast<std::size_t>(index)];
}

}  // namespace Engine
