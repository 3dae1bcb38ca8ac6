#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "game/foundation/stages/MiniGameObjectTransition.h"

namespace Engine {
class Behaviour;
}

namespace Game {

// Carrying objects into the next stage
// ====================================
//
// When a runner (the shop's `SimpleStageManager`, the mini-game sequencer) moves on, the objects of the finished
// stage that carry a `MiniGameObjectTransition` go along: each is moved under the new stage's root keeping its pose
// in the world, then flies onto its counterpart among the new root's children and is replaced by it.
//
// The counterpart of a marker is looked up among the direct children of the new root (taken after the carried
// objects joined them). Only the first "/" of `targetObject` decides: at a position above 0 the target is the text
// after it (a path that began with the old root's name becomes a path relative to the new root); otherwise the
// path is used whole. Then the first child whose name is the target, else the first child below which the target
// names a descendant (a path lookup in which an empty segment matches nothing, so "/X" finds nothing). A carried
// object is never its own counterpart, nor is anything below it (it would go with the object it replaces).
//
// The flight, a routine of the runner that steps at the end of each frame: show the carried object and hide the
// counterpart, note the carried object's world position and rotation and its local scale, wait `transitionDelay`
// seconds of real time when above 0, then each step p += frame game-time delta / `transitionTime` (clamped to 0..1;
// a time of 0 or less gives 1 at once), and the carried object takes the straight blend from the noted position to
// the counterpart's world position at p, the spherical blend of the rotations and the straight blend from the noted
// local scale to the counterpart's world scale, read at every step so that a moving counterpart is followed. At the
// end of the frame after the step at p = 1 the carried object is destroyed and the counterpart shown. Should either
// of them be destroyed during the flight, it ends there, the carried object left as it is. Main thread.

/// The counterpart search and the flight of carried objects, shared by the runners.
class ObjectCarry {
public:
    /// What a runner learns of a carrying pass; every member may be empty.
    struct Report {
        /// A carried object was moved under the new root.
        std::function<void(MiniGameObjectTransition& marker)> moved;
        /// A flight started toward `counterpart`.
        std::function<void(MiniGameObjectTransition& marker, Engine::Transform& counterpart)> flying;
        /// No counterpart was found: the object stays where it is, shown, and is no longer tracked.
        std::function<void(MiniGameObjectTransition& marker)> notFound;
    };

    ObjectCarry() = delete;

    /// Return the counterpart of `marker`'s object among `children`, or null (see above).
    [[nodiscard]] static Engine::Transform* FindCounterpart(const MiniGameObjectTransition& marker,
                                                            const std::vector<Engine::Transform*>& children);
    /// Return the descendant of `from` at the "/"-separated `path`, or null; an empty segment matches nothing.
    [[nodiscard]] static Engine::Transform* FindPath(const Engine::Transform& from, std::string_view path);

    /// Carry `carried` (the runner's current list) into `newRoot`: move every object under it keeping world poses,
    /// then for each in list order find its counterpart, show it, and start its flight on `runner`; a marker without
    /// counterpart is dropped from `carried` at once. Each flight calls `landed` with its marker when it has ended,
    /// which removes it from whatever list the runner holds then (`RemoveLanded`).
    static void Carry(Engine::Behaviour& runner, std::vector<Engine::Ref<MiniGameObjectTransition>>& carried,
                      Engine::Transform& newRoot, std::function<void(const MiniGameObjectTransition*)> landed,
                      const Report& report = {});
    /// Remove `marker` from `carried`, and every entry whose object is gone.
    static void RemoveLanded(std::vector<Engine::Ref<MiniGameObjectTransition>>& carried,
                             const MiniGameObjectTransition* marker);

    /// The flight of `carried` onto `counterpart` (see above); `landed` runs once when it has ended, however.
    [[nodiscard]] static Engine::Routine Fly(Engine::Ref<Engine::Transform> carried,
                                             Engine::Ref<Engine::Transform> counterpart, float delaySeconds,
                                             float timeSeconds, std::function<void()> landed);
};

}  // namespace Game
