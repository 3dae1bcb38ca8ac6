#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Engine {
class Behaviour;
class Object;
class Template;
}  // namespace Engine

namespace Engine::internal {

class FrameClock;
class FrameScheduler;
class SceneTable;

/// The life of every engine object: it owns the game objects (and through them their components), runs the
/// creation hooks (`Awake`, `OnEnable`, `Start`) when they are due, keeps the behaviours that get per-frame hooks
/// in execution order, and ends objects, at once or at the end of the frame.
///
/// Creation hooks wait while a build runs (a scene builder, a template, a copy) and outside frames; the outermost
/// build, or the next frame's awake step, runs them in creation order.
class ObjectRegistry {
public:
    ObjectRegistry(const FrameClock& clock, SceneTable& scenes, FrameScheduler& scheduler);
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;
    ~ObjectRegistry();

    /// Create an object with a transform: a root of `sceneHandle`, or outside every scene as a template prototype.
    GameObject& NewObject(std::string name, bool active, int sceneHandle, bool prototype);
    /// Take a component just added to its object: a behaviour on an active object gets its creation hooks now, or
    /// when they are due.
    void ComponentAdded(Component& component);
    /// Follow a change of `object`'s active flag or parent: creation hooks and `OnEnable` for what became active,
    /// `OnDisable` and stopped routines for what did not stay so.
    void ObjectActivationChanged(GameObject& object);
    /// Follow a change of `behaviour`'s enabled flag to `value`.
    void BehaviourEnabledChanged(Behaviour& behaviour, bool value);
    /// Copy the changed `isActiveAndEnabled` of a started behaviour into its update entry.
    void ActiveAndEnabledChanged(const Behaviour& behaviour);
    /// Return the prototype of `source`, built at first use, outside every scene.
    GameObject* Prototype(const Template& source);
    /// Record that `object` is the root of a copy of template `name`.
    static void SetTemplateName(GameObject& object, const std::string& name);

    /// What a build must restore when it ends.
    struct Build {
        std::size_t pendingAwake;
        int previousTarget;
    };
    /// Begin a build whose new root objects go to `targetScene` (0: where they would go anyway).
    [[nodiscard]] Build BeginBuild(int targetScene);
    /// End `build`. The outermost build inside a frame runs the creation hooks that waited for it, unless
    /// `runHooks` is false; they then wait for the next one.
    void EndBuild(const Build& build, bool runHooks = true);
    /// Run every creation hook that waits: the frame's awake step.
    void FlushCreation() { FlushCreation(0); }

    /// Run `Start` for the behaviours enabled since the last start step; they get per-frame hooks from then on.
    void RunStarts();
    /// Call `hook` on every started behaviour that is active and enabled and whose type overrides it, in execution
    /// order. One that throws is logged with its behaviour, and the pass goes on.
    void CallOnEveryBehaviour(FrameHook hook);
    /// Return the awoken behaviours that are active and enabled, in creation order.
    [[nodiscard]] std::vector<Ref<Behaviour>> LiveBehaviours() const;

    /// End `object` after `delaySeconds` of game time, at the end of the frame; nothing for a dead object.
    void Destroy(Object& object, double delaySeconds);
    /// End `object` now; the transform component cannot be destroyed (logged).
    void DestroyImmediate(Object& object);
    /// End `object` and its subtree now: `OnDisable` for all, then `OnDestroy` for all, then free them.
    void DestroyObjectNow(GameObject& object);
    /// Make the destroys that are due: the frame's destroy step.
    void ProcessDestroys();
    /// End every object of every scene and every prototype, drop the scheduler's routines and calls (they may point
    /// at objects), then free what is left: the engine is shutting down.
    void DestroyAll();

private:
    // What a pass needs to skip an entry without reading its behaviour, which is elsewhere in memory.
    struct UpdateEntry {
        Behaviour* behaviour;  // null once the behaviour died; dropped after the pass
        std::int64_t id;
        int order;
        std::uint8_t hooks;     // the per-frame hooks its type overrides
        bool activeAndEnabled;  // the behaviour's, kept current
    };
    struct PendingDestroy {
        Object* object;
        std::weak_ptr<ObjectLife> life;
        double due;  // game seconds
    };

    [[nodiscard]] bool DefersHooks() const;
    void FlushCreation(std::size_t from);
    void Awaken(Behaviour& behaviour);
    void QueueAwake(Behaviour& behaviour);
    void InsertUpdateEntry(Behaviour& behaviour);
    void InsertSorted(const UpdateEntry& entry);
    static bool Before(const UpdateEntry& a, const UpdateEntry& b)
    {
        return a.order != b.order ? a.order < b.order : a.id < b.id;
    }
    void MergeUpdateAdds();
    template <FrameHook kHook>
    void RunPass();
    void DestroyComponentNow(Component& component);
    void Retire(Component& component);
    void Unlink(Behaviour& behaviour);
    [[nodiscard]] UpdateEntry* FindEntry(const Behaviour& behaviour);
    void OwedDisable(Behaviour& behaviour);

    const FrameClock& clock;
    SceneTable& scenes;
    FrameScheduler& scheduler;
    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> objects;
    std::unordered_map<std::uint64_t, Ref<GameObject>> prototypes;  // by template id
    int buildDepth = 0;
    std::vector<Ref<Behaviour>> pendingAwake;
    std::vector<Ref<Behaviour>> startQueue;
    // In (order, id) order. A pass neither adds nor removes entries: adds wait in updateAdds, a behaviour that
    // dies leaves a null entry, and both are merged after the pass.
    std::vector<UpdateEntry> updateList;
    std::vector<UpdateEntry> updateAdds;
    bool iteratingUpdates = false;
    bool updateListHasDead = false;
    std::int64_t nextUpdateId = 1;
    std::vector<PendingDestroy> destroys;
};

}  // namespace Engine::internal
