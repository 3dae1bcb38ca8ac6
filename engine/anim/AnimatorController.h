#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimatorControllerLayer.h"
#include "engine/anim/AnimatorControllerParameter.h"
#include "engine/anim/AnimatorControllerParameterType.h"
#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorStateTransition.h"

namespace Engine {

/// What an animator plays, as shared data built by code (there is no editor): layers of states with their clips
/// and events, parameters, and transitions on them. Build it once and give the same `std::shared_ptr` to every
/// animator that plays it; each animator keeps its own current states and parameter values.
///
/// ```cpp
/// auto screen = std::make_shared<Engine::AnimatorController>("Screen");
/// screen->AddState("Idle", 0.0f);
/// screen->AddState("Show", 0.5f);
/// screen->AddEventAtNormalizedTime("Show", 1.0f, {.functionName = "OnShowAnimationFinished"});
/// screen->AddTransition("Show", "Idle").WithExitTime(1.0f);
/// ```
///
/// Builder faults (an unknown state or layer, a duplicate name) are code faults and throw
/// `std::invalid_argument` with the offending name. Parts may be added after animators started to play the
/// controller: they see new parameters and states at their next step; nothing already there may be removed.
class AnimatorController {
public:
    std::string name;  ///< Display name.

    /// Make a controller with the empty layer "Base Layer".
    explicit AnimatorController(std::string name = "");

    /// Add a layer after the existing ones and return its index.
    int AddLayer(std::string layerName, float defaultWeight = 0);
    /// Add a parameter with its default value 0 / false.
    AnimatorControllerParameter& AddParameter(std::string parameterName, AnimatorControllerParameterType type);

    /// Add a state that plays a new clip of the same name, `lengthSeconds` long. The first state of a layer is its
    /// default state.
    AnimatorState& AddState(std::string stateName, float lengthSeconds, bool loop = false, int layer = 0);
    /// Add a state that plays `motion` (may be shared with other states; none: an empty state of length 0).
    AnimatorState& AddState(std::string stateName, std::shared_ptr<AnimationClip> motion, int layer = 0);
    /// Make `stateName` the state a layer enters at start.
    void SetDefaultState(std::string_view stateName, int layer = 0);

    /// Add an event `event.time` seconds into the clip of a state (a state without motion gets an empty clip).
    void AddEvent(std::string_view stateName, AnimationEvent event, int layer = 0);
    /// Add an event at a normalized time of the state's clip (0 start, 1 end); `event.time` is set from it.
    void AddEventAtNormalizedTime(std::string_view stateName, float normalizedTime, AnimationEvent event,
                                  int layer = 0);

    /// Add a transition from one state to another of the same layer; configure it through the returned reference
    /// (it stays valid).
    AnimatorStateTransition& AddTransition(std::string_view fromState, std::string_view toState, int layer = 0);
    /// Add a transition taken from whichever state plays, checked before the state's own transitions.
    AnimatorStateTransition& AddAnyStateTransition(std::string_view toState, int layer = 0);

    /// Return the number of layers (at least 1).
    [[nodiscard]] int layerCount() const { return static_cast<int>(layerList.size()); }
    /// Return the layers in order.
    [[nodiscard]] const std::deque<AnimatorControllerLayer>& layers() const { return layerList; }
    /// Return a layer to adjust (weights, the IK pass); throws `std::invalid_argument` for a bad index.
    AnimatorControllerLayer& GetLayer(int layer);
    /// Return the parameters in the order added.
    [[nodiscard]] const std::vector<AnimatorControllerParameter>& parameters() const { return parameterList; }
    /// Return every distinct clip played by the states of all layers, in state order.
    [[nodiscard]] std::vector<std::shared_ptr<AnimationClip>> animationClips() const;

    /// Return the index of the state of `layer` whose short name or "<layer>.<name>" path hashes to `hash`, or -1.
    [[nodiscard]] int FindStateIndex(int layer, int hash) const;
    /// Return the index of the state named `stateName` (short name or full path) in `layer`, or -1.
    [[nodiscard]] int FindStateIndex(int layer, std::string_view stateName) const;
    /// Return the index of the parameter whose name hashes to `hash`, or -1.
    [[nodiscard]] int FindParameterIndex(int hash) const;

    /// Return a counter that every builder call raises; animators compare it to pick up additions.
    [[nodiscard]] std::uint64_t revision() const { return revisionCount; }

private:
    AnimatorControllerLayer& CheckedLayer(int layer);
    AnimatorState& CheckedState(int layer, std::string_view stateName);

    std::deque<AnimatorControllerLayer> layerList;
    std::vector<AnimatorControllerParameter> parameterList;
    std::uint64_t revisionCount = 0;
};

}  // namespace Engine
