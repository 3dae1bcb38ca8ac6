/*
 * Owns the game objects and takes their behaviours from creation to destruction. A behaviour on an
 * active object awakes at once, or is queued while a build runs or no frame does; enabling it
 * queues its Start, and after Start it joins the sorted update list that the per-frame passes
 * walk. Destroy merely records an object, and ProcessDestroys removes it once due. Hooks can
 * destroy or rearrange objects, so the code works on snapshots of Ref handles and tests them again
 * after a hook has run.
 */
#include "engine/internal/ObjectRegistry.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/internal/FrameClock.h"
#include "engine/internal/FrameScheduler.h"
#include "engine/internal/Hooks.h"
#include "engine/internal/SceneTable.h"

namespace Engine {

/// Lets the registry end an object's life for every handle before it is freed.
class ObjectDestroyer {
public:
    static void MarkDead(Object& object) { object.MarkDead(); }
};

}  // namespace Engine

namespace Engine::internal {

namespace {

// Taken before any hook runs: hooks may rearrange the hierarchy or destroy parts of it.
std::vector<Ref<GameObject>> Subtree(GameObject& object)
{
    std::vector<Ref<GameObject>> subtree;
    std::function<void(GameObject&)> collect = [&](GameObject& at) {
        // Added before its children, so parents precede their descendants; DestroyObjectNow walks
        // the list backwards to free the deepest first.
        subtree.emplace_back(at);
        Transform& transform = at.transform();
        for (int i = 0; i < transform.childCount(); ++i)
            collect(transform.GetChild(i)->gameObject());
    };
    collect(object);
    return subtree;
}

// Returns handles instead of walking the component list directly, because hooks called for one
// behaviour may add or remove components.
std::vector<Ref<Behaviour>> BehavioursOf(const GameObject& object)
{
    std::vector<Ref<Behaviour>> found;
    for (const auto& component : object.Components()) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) found.emplace_back(*behaviour);
    }
    return found;
}

// Hierarchy code here calls transform() on an object without a check, so the transform has to live
// as long as its object.
bool RefusedAsTransform(Object& object)
{
    if (dynamic_cast<Transform*>(&object) == nullptr) return false;
    Debug::LogError("Destroying the transform component is not permitted. Destroy the GameObject instead.", &object);
    return true;
}

}  // namespace

ObjectRegistry::ObjectRegistry(const FrameClock& clock, SceneTable& scenes, FrameScheduler& scheduler)
    : clock(clock), scenes(scenes), scheduler(scheduler)
{
}

ObjectRegistry::~ObjectRegistry() = default;

// ---------------------------------------------------------------------------------------------------------------
// Creation

GameObject& ObjectRegistry::NewObject(std::string name, bool active, int sceneHandle, bool prototype)
{
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name), active));
    GameObject& object = *owned;
    // The map owns the object, keyed by its address; erasing the entry is what frees it.
    objects.emplace(&object, std::move(owned));
    object.AddComponent<Transform>();
    object.templatePrototype = prototype;
    object.sceneHandle = prototype ? 0 : sceneHandle;
    if (!prototype) scenes.AddRoot(object, sceneHandle);
    // A prototype stays inactive in the tree even when asked to be active, which keeps
    // ComponentAdded from awakening what is built on it.
    object.SetActiveInTree(active && !prototype);
    return object;
}

bool ObjectRegistry::DefersHooks() const
{
    // During a build the objects are still incomplete, and hooks are meant to run inside a frame.
    return buildDepth > 0 || !clock.InFrame();
}

void ObjectRegistry::QueueAwake(Behaviour& behaviour)
{
    // The flag keeps a behaviour from being queued twice; Awaken clears it.
    if (behaviour.awakeQueued) return;
    behaviour.awakeQueued = true;
    pendingAwake.emplace_back(behaviour);
}

void ObjectRegistry::ComponentAdded(Component& component)
{
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (behaviour == nullptr) return;
    if (!component.gameObject().activeInHierarchy()) return;  // awakes when its object is activated
    if (DefersHooks()) {
        QueueAwake(*behaviour);
    } else {
        Awaken(*behaviour);
    }
}

// Brings a behaviour up to date with its flags: Awake once in its life, then OnEnable if it is
// enabled and active, then a place in the start queue. It serves creation, activation and enabling
// alike, so calling it again repeats nothing already done.
void ObjectRegistry::Awaken(Behaviour& behaviour)
{
    Ref<Behaviour> alive(behaviour);
    // Cleared before the activity test, so a behaviour whose object was deactivated while it
    // waited can be queued again later.
    behaviour.awakeQueued = false;
    if (!behaviour.gameObject().activeInHierarchy()) return;
    if (!behaviour.awoken) {
        // Set before the hook, so that a nested call made from Awake does not run Awake again.
        behaviour.awoken = true;
        Hooks::Awake(behaviour);
        if (!alive) return;
    }
    // Tested afresh because Awake may have disabled the behaviour or deactivated its object. It
    // may also have led to a nested Awaken that already ran OnEnable, which enabledActive shows.
    if (behaviour.enabled && !behaviour.enabledActive && behaviour.gameObject().activeInHierarchy()) {
        behaviour.enabledActive = true;
        Hooks::OnEnable(behaviour);
        if (!alive) return;
        // Start happens once, so enabling a behaviour again after its Start does not queue it.
        if (!behaviour.started && !behaviour.startQueued) {
            behaviour.startQueued = true;
            startQueue.emplace_back(behaviour);
        }
    }
}

// Pairs each OnDisable with an earlier OnEnable: enabledActive says one is owed and is cleared
// before the hook, so a nested call cannot repeat it.
void ObjectRegistry::OwedDisable(Behaviour& behaviour)
{
    if (!behaviour.enabledActive) return;
    behaviour.enabledActive = false;
    Hooks::OnDisable(behaviour);
}

void ObjectRegistry::FlushCreation(std::size_t from)
{
    // Hooks may create more objects; those join the same flush, in creation order.
    for (std::size_t i = from; i < pendingAwake.size(); ++i) {
        Behaviour* behaviour = pendingAwake[i].Get();
        // A cleared flag means the behaviour was awakened by another path while its entry waited.
        if (behaviour != nullptr && behaviour->awakeQueued) Awaken(*behaviour);
    }
    // Entries before from belong to an earlier caller and stay. The minimum matters when a nested
    // flush has already cut the list shorter, as resize would otherwise grow it.
    pendingAwake.resize(std::min(from, pendingAwake.size()));
}

// Opens a stretch of construction in which hooks are held back. Builds may nest, and each must be
// closed in reverse order with its own record, since EndBuild restores the scene target saved
// here.
ObjectRegistry::Build ObjectRegistry::BeginBuild(int targetScene)
{
    // The queue length marks where this build's behaviours begin: with 3 already waiting and 2
    // added by the build, the flush starts at index 3.
    Build build{pendingAwake.size(), scenes.BuildTarget()};
    if (targetScene != 0) scenes.SetBuildTarget(targetScene);
    ++buildDepth;
    return build;
}

void ObjectRegistry::EndBuild(const Build& build, bool runHooks)
{
    scenes.SetBuildTarget(build.previousTarget);
    --buildDepth;
    // An inner build leaves its entries to the outermost one, whose mark lies at or before them.
    // Outside a frame they stay queued.
    if (runHooks && buildDepth == 0 && clock.InFrame()) FlushCreation(build.pendingAwake);
}

void ObjectRegistry::ObjectActivationChanged(GameObject& object)
{
    std::vector<Ref<GameObject>> subtree = Subtree(object);
    Transform* parent = object.transform().parent();
    bool parentActive = parent == nullptr || parent->gameObject().activeInHierarchy();
    // The old states are recorded while no hook has run, so the handles above are still live and
    // can be used unchecked.
    std::vector<bool> before;
    for (auto& ref : subtree)
        before.push_back(ref->activeInHierarchy());
    object.RefreshActiveInTree(parentActive);

    for (std::size_t i = 0; i < subtree.size(); ++i) {
        GameObject* at = subtree[i].Get();
        // Skips objects whose effective state did not change, such as a child that was itself
        // switched off under a parent now activated, and those an earlier hook destroyed or
        // switched back.
        if (at == nullptr || at->activeInHierarchy() == before[i]) continue;
        for (auto& ref : BehavioursOf(*at)) {
            Behaviour* behaviour = ref.Get();
            // Components are retired before their object is freed, so a live behaviour also means
            // that the object is still there to be read below.
            if (behaviour == nullptr) continue;
            // Read again for each behaviour because the hook of the previous one may have flipped
            // the state.
            if (at->activeInHierarchy()) {
                if (DefersHooks()) {
                    QueueAwake(*behaviour);
                } else {
                    Awaken(*behaviour);
                }
            } else {
                OwedDisable(*behaviour);
                // Deactivating an object stops its routines; disabling a behaviour through
                // BehaviourEnabledChanged does not.
                if (ref) scheduler.StopRoutinesOf(*behaviour);
            }
        }
    }
}

void ObjectRegistry::BehaviourEnabledChanged(Behaviour& behaviour, bool value)
{
    if (!behaviour.awoken) return;  // its creation hooks will see the flag
    if (value) {
        if (!behaviour.enabledActive && behaviour.gameObject().activeInHierarchy()) Awaken(behaviour);
    } else {
        OwedDisable(behaviour);
    }
}

// Builds a template's prototype on first use and keeps it by template id. If the kept one has been
// destroyed, its handle is empty and a new one is built.
GameObject* ObjectRegistry::Prototype(const Template& source)
{
    auto found = prototypes.find(source.Id());
    if (found != prototypes.end()) {
        if (GameObject* prototype = found->second.Get()) return prototype;
    }
    const Build build = BeginBuild(0);
    GameObject& root = NewObject(source.Name(), true, 0, true);
    root.templateName = source.Name();
    // If Build throws, the error is logged and the partly built prototype is still kept and
    // returned.
    Hooks::Guard(nullptr, [&] { source.Build(root); });
    EndBuild(build, false);  // a prototype is never active: it has no hooks to run
    // Looked up anew because Build may have created other prototypes, which can invalidate the
    // earlier iterator.
    prototypes[source.Id()] = root;
    return &root;
}

void ObjectRegistry::SetTemplateName(GameObject& object, const std::string& name)
{
    object.templateName = name;
}

// ---------------------------------------------------------------------------------------------------------------
// Per-frame passes

void ObjectRegistry::RunStarts()
{
    // Swapped out, so a behaviour enabled during some Start waits for the next RunStarts.
    std::vector<Ref<Behaviour>> batch;
    batch.swap(startQueue);
    for (auto& ref : batch) {
        Behaviour* behaviour = ref.Get();
        if (behaviour == nullptr) continue;
        behaviour->startQueued = false;
        if (behaviour->started || !behaviour->isActiveAndEnabled()) continue;  // queued again at its next enable
        behaviour->started = true;
        Hooks::Start(*behaviour);
        // A behaviour joins the list even if its Start disabled it; the entry's own flag then
        // keeps passes from calling it.
        if (ref) InsertUpdateEntry(*behaviour);
    }
}

void ObjectRegistry::InsertUpdateEntry(Behaviour& behaviour)
{
    if (behaviour.inUpdateList) return;
    behaviour.inUpdateList = true;
    behaviour.updateId = nextUpdateId++;
    UpdateEntry entry{&behaviour, behaviour.updateId, behaviour.executionOrder, behaviour.frameHooks,
                      behaviour.activeAndEnabled};
    // A pass walks the array through a raw pointer, and an insertion could shift or reallocate it.
    // The entry waits for MergeUpdateAdds, so its first call comes in a later pass.
    if (iteratingUpdates) {
        updateAdds.push_back(entry);
        return;
    }
    InsertSorted(entry);
}

void ObjectRegistry::InsertSorted(const UpdateEntry& entry)
{
    updateList.insert(std::upper_bound(updateList.begin(), updateList.end(), entry, Before), entry);
}

// Finds the entry by binary search in the sorted list, then by a linear search of the unsorted
// additions. The result holds only until either list changes.
ObjectRegistry::UpdateEntry* ObjectRegistry::FindEntry(const Behaviour& behaviour)
{
    if (!behaviour.inUpdateList) return nullptr;
    // Order and id are enough to find the place; the pointer comparison below then rejects an
    // entry that has been unlinked.
    const UpdateEntry key{nullptr, behaviour.updateId, behaviour.executionOrder, 0, false};
    auto at = std::lower_bound(updateList.begin(), updateList.end(), key, Before);
    if (at != updateList.end() && at->behaviour == &behaviour) return &*at;
    auto added = std::find_if(updateAdds.begin(), updateAdds.end(),
                              [&](const UpdateEntry& entry) { return entry.behaviour == &behaviour; });
    return added != updateAdds.end() ? &*added : nullptr;
}

void ObjectRegistry::ActiveAndEnabledChanged(const Behaviour& behaviour)
{
    // The entry holds a copy of the flag and passes read nothing else, so the copy must follow
    // each change.
    if (UpdateEntry* entry = FindEntry(behaviour)) entry->activeAndEnabled = behaviour.activeAndEnabled;
}

// Blanks the entry instead of erasing it, since a pass may be walking the list. Its order and id
// remain, so binary searches still work until MergeUpdateAdds removes it.
void ObjectRegistry::Unlink(Behaviour& behaviour)
{
    UpdateEntry* entry = FindEntry(behaviour);
    if (entry == nullptr) return;
    entry->behaviour = nullptr;
    entry->activeAndEnabled = false;
    updateListHasDead = true;
}

void ObjectRegistry::MergeUpdateAdds()
{
    if (updateListHasDead) {
        std::erase_if(updateList, [](const UpdateEntry& entry) { return entry.behaviour == nullptr; });
        updateListHasDead = false;
    }
    if (updateAdds.empty()) return;
    std::vector<UpdateEntry> adds;
    adds.swap(updateAdds);
    for (auto& entry : adds) {
        // Null if the behaviour was destroyed while its entry waited.
        if (entry.behaviour != nullptr) InsertSorted(entry);
    }
}

// The hot loop of the frame. The entry alone says whether to call (the behaviour lives, is active and enabled, and
// its type overrides the hook), so a skipped behaviour is never read, and one guard covers the pass, resuming after
// an entry whose hook threw, so a call that does not throw costs the virtual call alone. Behaviours of one type sit
// together in the component pool, so the calls read memory mostly in order.

template <FrameHook kHook>
void ObjectRegistry::RunPass()
{
    constexpr auto kBit = static_cast<std::uint8_t>(kHook);
    constexpr void (Behaviour::*kCall)() = kHook == FrameHook::FixedUpdate ? &Behaviour::FixedUpdate
                                           : kHook == FrameHook::Update    ? &Behaviour::Update
                                                                           : &Behaviour::LateUpdate;
    // Sends behaviours started from inside a hook to updateAdds until the pass is over.
    iteratingUpdates = true;
    UpdateEntry* const entries = updateList.data();  // stays put: see updateList
    const std::size_t count = updateList.size();
    // Declared outside the try block so the position survives a throw: if entry 3 of 10 throws, it
    // is logged and the inner loop goes on at 4.
    std::size_t at = 0;
    while (at < count) {
        try {
            for (; at < count; ++at) {
                const UpdateEntry& entry = entries[at];
                // The flag is read just before the call, so a behaviour disabled or destroyed by
                // an earlier hook of the same pass is skipped.
                if ((entry.hooks & kBit) != 0 && entry.activeAndEnabled) (entry.behaviour->*kCall)();
            }
        } catch (...) {
            Hooks::LogThrown(entries[at].behaviour);  // null when the hook destroyed its own behaviour
            ++at;
        }
    }
    iteratingUpdates = false;
    MergeUpdateAdds();
}

void ObjectRegistry::CallOnEveryBehaviour(FrameHook hook)
{
    // Picks the instantiation here once, so the loop does not have to test which hook it is
    // calling.
    switch (hook) {
        case FrameHook::FixedUpdate:
            RunPass<FrameHook::FixedUpdate>();
            break;
        case FrameHook::Update:
            RunPass<FrameHook::Update>();
            break;
        case FrameHook::LateUpdate:
            RunPass<FrameHook::LateUpdate>();
            break;
    }
}

std::vector<Ref<Behaviour>> ObjectRegistry::LiveBehaviours() const
{
    std::vector<Ref<Behaviour>> targets;
    for (const auto& [key, object] : objects) {
        for (const auto& component : object->Components()) {
            auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            // Behaviours still waiting for their Awake are left out.
            if (behaviour != nullptr && behaviour->awoken && behaviour->isActiveAndEnabled()) {
                targets.emplace_back(*behaviour);
            }
        }
    }
    // Creation order, so the calls do not depend on hash order.
    std::sort(targets.begin(), targets.end(), [](const Ref<Behaviour>& a, const Ref<Behaviour>& b) {
        return a.Get()->GetInstanceID() < b.Get()->GetInstanceID();
    });
    return targets;
}

// ---------------------------------------------------------------------------------------------------------------
// Destruction

void ObjectRegistry::Destroy(Object& object, double delaySeconds)
{
    if (!object.IsAlive() || RefusedAsTransform(object)) return;
    // The life handle travels with the raw pointer because the object may be gone by the due time.
    // The delay is in game time: 2 seconds asked for at 10 fall due at 12, and a negative delay
    // counts as 0.
    destroys.push_back({&object, object.Life(), clock.GameTime() + std::max(0.0, delaySeconds)});
}

void ObjectRegistry::DestroyImmediate(Object& object)
{
    if (!object.IsAlive() || RefusedAsTransform(object)) return;
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        DestroyObjectNow(*gameObject);
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        DestroyComponentNow(*component);
    }
}

void ObjectRegistry::ProcessDestroys()
{
    // OnDestroy may destroy more; those go in the same frame. The bound stops a destroy that re-arms itself.
    for (int round = 0; round < 64 && !destroys.empty(); ++round) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& entry : destroys)
            (entry.due <= clock.GameTime() ? due : later).push_back(entry);
        // Entries not yet due go back before any hook runs, so a Destroy made by OnDestroy is
        // appended behind them and seen in the next round.
        destroys.swap(later);
        if (due.empty()) break;
        for (auto& entry : due) {
            auto life = entry.life.lock();
            // Covers an object destroyed twice, or one that already went with its parent.
            if (!life || !life->alive) continue;
            DestroyImmediate(*entry.object);
        }
    }
}

// Must come before the component's memory is freed: it empties the handles and unlinks the update
// entry, through which a running pass would otherwise call a freed behaviour.
void ObjectRegistry::Retire(Component& component)
{
    ObjectDestroyer::MarkDead(component);
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) Unlink(*behaviour);
}

// Destroys an object with its descendants in stages: detach it, disable the behaviours and stop
// their routines, call OnDestroy, then free. Each stage covers the whole subtree before the next,
// so an OnDestroy hook finds the subtree's other objects still allocated unless a hook destroyed
// them directly.
void ObjectRegistry::DestroyObjectNow(GameObject& object)
{
    std::vector<Ref<GameObject>> subtree = Subtree(object);

    // Leave the hierarchy first, so nothing finds the dying object by walking the scene.
    if (Transform* parent = object.transform().parent()) {
        std::erase(parent->children, &object.transform());
        object.transform().parentTransform = nullptr;
    } else {
        scenes.RemoveRoot(object);
    }

    for (auto& ref : subtree) {
        GameObject* at = ref.Get();
        if (at == nullptr) continue;
        for (auto& behaviourRef : BehavioursOf(*at)) {
            Behaviour* behaviour = behaviourRef.Get();
            if (behaviour == nullptr) continue;
            OwedDisable(*behaviour);
            if (behaviourRef) scheduler.StopRoutinesOf(*behaviour);
        }
    }
    for (auto& ref : subtree) {
        GameObject* at = ref.Get();
        // An earlier hook may have removed this object through DestroyImmediate.
        if (at == nullptr) continue;
        for (auto& behaviourRef : BehavioursOf(*at)) {
            Behaviour* behaviour = behaviourRef.Get();
            // A behaviour that never awoke gets no OnDestroy.
            if (behaviour != nullptr && behaviour->awoken) Hooks::OnDestroy(*behaviour);
        }
    }

    // Free the deepest objects first: a parent's transform must outlive its children's links to it.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* at = it->Get();
        if (at == nullptr) continue;
        for (const auto& component : at->Components())
            Retire(*component);
        ObjectDestroyer::MarkDead(*at);
        if (Transform* parent = at->transform().parent()) std::erase(parent->children, &at->transform());
        // Children still linked here, such as one attached by a hook after the snapshot, outlive
        // this object, so their link to it is cleared.
        for (Transform* child : at->transform().children)
            child->parentTransform = nullptr;
        auto found = objects.find(at);
        if (found != objects.end()) objects.erase(found);
    }
}

void ObjectRegistry::DestroyComponentNow(Component& component)
{
    // Fetched now because the component no longer exists once its entry is erased below.
    GameObject& owner = component.gameObject();
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        Ref<Behaviour> alive(*behaviour);
        OwedDisable(*behaviour);
        // The hook may have destroyed this component or its whole object; the rest is then done,
        // and neither reference may be used again.
        if (!alive) return;
        scheduler.StopRoutinesOf(*behaviour);
        if (behaviour->awoken) Hooks::OnDestroy(*behaviour);
        if (!alive) return;
    }
    Retire(component);
    std::erase_if(owner.components, [&](const auto& owned) { return owned.get() == &component; });
}

void ObjectRegistry::DestroyAll()
{
    // Every loaded object gets its OnDisable and OnDestroy, as when the application quits.
    for (std::size_t i = 0; i < scenes.Count(); ++i) {
        const std::vector<GameObject*>& sceneRoots = scenes.At(i).roots;
        // A copy, because DestroyObjectNow takes each root out of the scene's list.
        std::vector<Ref<GameObject>> roots(sceneRoots.begin(), sceneRoots.end());
        for (auto& root : roots) {
            if (GameObject* object = root.Get()) DestroyObjectNow(*object);
        }
    }
    // Prototypes belong to no scene, so the loop above did not reach them.
    std::vector<Ref<GameObject>> templates;
    for (const auto& [source, prototype] : prototypes)
        templates.push_back(prototype);
    for (auto& prototype : templates) {
        if (GameObject* object = prototype.Get()) DestroyObjectNow(*object);
    }
    prototypes.clear();
    scheduler.Clear();  // routines and delayed calls go before the objects they may point at
    destroys.clear();
    pendingAwake.clear();
    startQueue.clear();
    // Update entries hold plain pointers to behaviours, so they go before the objects.
    updateList.clear();
    updateAdds.clear();
    objects.clear();
}

}  // namespace Engine::internal
