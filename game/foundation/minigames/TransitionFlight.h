#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Game {

// Carried objects
// ===============
//
// Between two stages of the shop, and between two mini-games, objects marked with `MiniGameObjectTransition` fly
// from their place in the old one onto their counterparts in the new one, so the picture continues across the
// cut. Both the stage runner and the mini-game sequencer use these two steps: find the counterpart among the new
// root's direct children, then fly.

/// Return the counterpart of a carried object among `sceneObjects` (the direct children of the new root, the
/// carried object among them), or null.
///
/// Only the first "/" of `targetObject` decides: at a position above 0, the text after it is the target (so a
/// path that starts with the old root's name becomes relative to the new root); otherwise the text is used whole.
/// The counterpart is the first object named as the target, else the first object's descendant at the target
/// path. A path with an empty segment (one that starts with "/", say) names no descendant. The carried object is
/// never its own counterpart.
[[nodiscard]] Engine::GameObject* FindTransitionTarget(std::string_view targetObject, const Engine::GameObject& carried,
                                                       const std::vector<Engine::GameObject*>& sceneObjects);

/// The flight of `carried` onto `target`, a routine for the runner's object: show `carried` and hide `target`;
/// wait `delaySeconds` of real time when above 0; then once per frame, at its end, move the progress on by the
/// frame's game-time step divided by `timeSeconds` (at once to 1 when that is 0 or less) and blend the carried
/// object from where it started to the target's current pose: position in a straight line, rotation spherically,
/// local scale towards the target's world scale. After the frame end in which the progress reached 1, destroy the
/// carried object, show the target and call `landed`.
///
/// When either object is destroyed on the way the flight ends early: a surviving target is shown, a surviving
/// carried object stays where it is, and `landed` is still called, so that nobody waits for it forever.
[[nodiscard]] Engine::Routine FlyToTarget(Engine::Ref<Engine::GameObject> carried,
                                          Engine::Ref<Engine::GameObject> target, float timeSeconds, float delaySeconds,
                                          std::function<void()> landed);

}  // namespace Game
