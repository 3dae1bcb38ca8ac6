#include "engine/internal/Runtime.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Application.h"
#include "engine/Behaviour.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/runtime/Random.h"

namespace Engine {

/// Lets the runtime end an object's life for every handle before it is freed.
class ObjectDestroyer {
public:
    static void MarkDead(Object& object) { object.MarkDead(); }
};

}  // namespace Engine

namespace Engine::internal {

using internal::RoutineState;
using internal::RoutineStatus;
using internal::WaitKind;

// ---------------------------------------------------------------------------------------------------------------
// Hooks

void Hooks::Guard(const Object* context, const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const std::exception& error) {
        Debug::LogException(error, context);
    } catch (...) {
        Debug::LogError("Unknown exception", context);
    }
}

void Hooks::Awake(Behaviour& behaviour)
{
    Guard(&behaviour, [&] { behaviour.Awake(); });
}
void Hooks::OnEnable(Behaviour& behaviour)
{
    Guard(&behaviour, [&] { behaviour.OnEnable(); });
}
void Hooks::Start(Behaviour& behaviour)
{
    Guard(&behaviour, [&] { behaviour.Start(); });
}
void Hooks::FixedUpdate(Behaviour& behaviour)
{
    Guard(&behaviour, [&] { behaviour.FixedUpdate(); });
}
void Hooks::Update(Behaviour& behaviour)
{
    Guard(&behaviour, [&] { behaviour.Update(); });
}
void Hooks::LateUpdate(Behaviour& behaviour)
{
    Guard(&behaviour, [&] { behaviour.LateUpdate(); });
}
void Hooks::OnDisable(Behaviour& behaviour)
{
    Guard(&behaviour, [&] { behaviour.OnDisable(); });
}
void Hooks::OnDestroy(Behaviour& behaviour)
{
    Guard(&behaviour, [&] { behaviour.OnDestroy(); });
}

// ---------------------------------------------------------------------------------------------------------------
// Life cycle

Runtime::Runtime(const EngineOptions& engineOptions)
    : options(engineOptions), startedAt(std::chrono::steady_clock::now())
{
    if (current != nullptr) throw std::logic_error("The engine is already running");
    mainThread = std::this_thread::get_id();
    Time::timeScale = 1.0;
    Time::fixedDeltaTime = 0.02;
    Time::maximumDeltaTime = 1.0 / 3;

    Application::Configure(options.application);
    Application::SetPlaying(true);
    if (options.inMemoryPreferences) {
        preferences = PreferenceStore::OpenInMemory();
    } else {
        preferences = PreferenceStore::Open(std::filesystem::path(options.application.dataFolder) / "prefs" /
                                            "playerprefs.sqlite");
        if (!preferences) {  // already logged; play on, but nothing will persist
            Debug::LogError("Preferences are kept in memory only for this run");
            preferences = PreferenceStore::OpenInMemory();
        }
    }
    PlayerPrefs::Bind(preferences.get());
    if (options.randomSeed) Random::InitState(*options.randomSeed);

    current = this;
    activeScene = CreateSceneData("Untitled", "", -1);
    FindScene(activeScene)->loaded = true;
}

Runtime::~Runtime()
{
    ShutdownObjects();
    CommitPreferences();
    PlayerPrefs::Bind(nullptr);
    for (auto hook = shutdownHooks.rbegin(); hook != shutdownHooks.rend(); ++hook) {
        Hooks::Guard(nullptr, *hook);
    }
    shutdownHooks.clear();
    SceneManager::sceneLoaded.Clear();
    SceneManager::sceneUnloaded.Clear();
    SceneManager::activeSceneChanged.Clear();
    // Process-wide facades start the next engine from their defaults.
    Resources::ClearRegistry();
    Random::ResetSource();
    Clock::ResetSource();
    Input::simulateMouseWithTouches = true;
    Input::multiTouchEnabled = true;
    Application::Reset();
    current = nullptr;
}

Runtime& Runtime::Get()
{
    if (current == nullptr) throw std::logic_error("The engine is not running");
    return *current;
}

void Runtime::ShutdownObjects()
{
    // Every loaded object gets its OnDisable and OnDestroy, as when the application quits.
    for (auto& scene : scenes) {
        std::vector<Ref<GameObject>> roots(scene->roots.begin(), scene->roots.end());
        for (auto& root : roots) {
            if (GameObject* object = root.Get()) DestroyObjectNow(*object);
        }
    }
    for (auto& [source, prototype] : prototypes) {
        if (prototype->IsAlive()) DestroyObjectNow(*prototype);
    }
    prototypes.clear();
    routines.clear();
    invokes.clear();
    destroys.clear();
    pendingAwake.clear();
    startQueue.clear();
    updateList.clear();
    updateAdds.clear();
    objects.clear();
    scenes.clear();
    sceneRequests.clear();
    activeScene = 0;
    std::lock_guard lock(postMutex);
    posted.clear();
}

// ---------------------------------------------------------------------------------------------------------------
// Frame

double Runtime::RealTimeNow() const
{
    if (options.virtualClock) return virtualRealTime;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt).count();
}

void Runtime::AdvanceClock(double realDeltaSeconds)
{
    realDeltaSeconds = std::max(0.0, realDeltaSeconds);
    virtualRealTime += realDeltaSeconds;
    ++frameCount;
    if (frameCount == 1) {
        deltaTime = 0;
        unscaledDeltaTime = 0;
        return;
    }
    unscaledDeltaTime = realDeltaSeconds;
    unscaledTime += realDeltaSeconds;
    deltaTime = std::min(realDeltaSeconds, Time::maximumDeltaTime) * std::max(0.0, Time::timeScale);
    time += deltaTime;
}

void Runtime::Tick(double realDeltaSeconds)
{
    if (inFrame) {
        Debug::LogError("Engine::Tick called inside a frame; ignored");
        return;
    }
    inFrame = true;
    AdvanceClock(realDeltaSeconds);

    phase = FramePhase::Input;
    input.BeginFrame();
    RunPosted();
    RunSystems(FramePhase::Input);

    phase = FramePhase::SceneLoads;
    if (!beforeFirstSceneDone) RunLoadHooks(LoadHook::BeforeFirstScene);
    ProcessSceneRequests();
    RunSystems(FramePhase::SceneLoads);

    phase = FramePhase::Awake;
    FlushCreation(0);
    RunSystems(FramePhase::Awake);
    if (!afterFirstSceneDone) RunLoadHooks(LoadHook::AfterFirstScene);

    phase = FramePhase::Start;
    RunStarts();
    RunSystems(FramePhase::Start);

    phase = FramePhase::FixedStep;
    while (fixedTime + Time::fixedDeltaTime <= time + 1e-9 && Time::fixedDeltaTime > 0) {
        fixedTime += Time::fixedDeltaTime;
        inFixedStep = true;
        RunSystems(FramePhase::FixedStep);
        CallOnEveryBehaviour(&Hooks::FixedUpdate);
        inFixedStep = false;
    }

    phase = FramePhase::Update;
    RunSystems(FramePhase::Update);
    CallOnEveryBehaviour(&Hooks::Update);

    phase = FramePhase::Routines;
    StepRoutines(false);
    StepInvokes();
    RunSystems(FramePhase::Routines);

    phase = FramePhase::Animate;
    RunSystems(FramePhase::Animate);

    phase = FramePhase::LateUpdate;
    CallOnEveryBehaviour(&Hooks::LateUpdate);
    RunSystems(FramePhase::LateUpdate);

    phase = FramePhase::Render;
    RunSystems(FramePhase::Render);

    phase = FramePhase::EndOfFrame;
    StepRoutines(true);
    RunSystems(FramePhase::EndOfFrame);

    phase = FramePhase::Destroy;
    ProcessDestroys();
    RunSystems(FramePhase::Destroy);
    CommitPreferences();
    inFrame = false;
}

void Runtime::RunSystems(FramePhase runPhase)
{
    // Systems may add or remove systems; walk a snapshot and skip the removed ones.
    std::vector<SystemId> ids;
    for (const SystemEntry& entry : systems) {
        if (entry.phase == runPhase) ids.push_back(entry.id);
    }
    for (SystemId id : ids) {
        auto found = std::find_if(systems.begin(), systems.end(), [id](const SystemEntry& e) { return e.id == id; });
        if (found == systems.end()) continue;
        std::function<void()> step = found->step;
        Hooks::Guard(nullptr, step);
    }
}

SystemId Runtime::AddSystem(FramePhase systemPhase, std::function<void()> step, int order)
{
    SystemEntry entry{nextSystemId++, systemPhase, order, std::move(step)};
    auto at = std::upper_bound(systems.begin(), systems.end(), entry, [](const SystemEntry& a, const SystemEntry& b) {
        return std::pair(a.phase, a.order) < std::pair(b.phase, b.order);
    });
    SystemId id = entry.id;
    systems.insert(at, std::move(entry));
    return id;
}

void Runtime::RemoveSystem(SystemId id)
{
    std::erase_if(systems, [id](const SystemEntry& entry) { return entry.id == id; });
}

void Runtime::Post(std::function<void()> fn)
{
    std::lock_guard lock(postMutex);
    posted.push_back(std::move(fn));
}

void Runtime::RunPosted()
{
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(postMutex);
        batch.swap(posted);
    }
    for (auto& fn : batch)
        Hooks::Guard(nullptr, fn);
}

void Runtime::CommitPreferences()
{
    if (preferences) preferences->Commit();
}

// ---------------------------------------------------------------------------------------------------------------
// Objects and creation hooks

GameObject& Runtime::NewObject(std::string name, bool active, int sceneHandle, bool prototype)
{
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name), active));
    GameObject& object = *owned;
    objects.emplace(&object, std::move(owned));
    object.AddComponent<Transform>();
    object.templatePrototype = prototype;
    object.sceneHandle = prototype ? 0 : sceneHandle;
    if (!prototype) AddRoot(object, sceneHandle);
    object.activeInTree = active && !prototype;
    return object;
}

void Runtime::ComponentAdded(Component& component)
{
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (behaviour == nullptr) return;
    if (!component.gameObject().activeInHierarchy()) return;  // awakes when its object is activated
    if (DefersHooks()) {
        behaviour->awakeQueued = true;
        pendingAwake.emplace_back(*behaviour);
    } else {
        Awaken(*behaviour);
    }
}

void Runtime::Awaken(Behaviour& behaviour)
{
    Ref<Behaviour> alive(behaviour);
    behaviour.awakeQueued = false;
    if (!behaviour.gameObject().activeInHierarchy()) return;
    if (!behaviour.awoken) {
        behaviour.awoken = true;
        Hooks::Awake(behaviour);
        if (!alive) return;
    }
    if (behaviour.enabled && !behaviour.enabledActive && behaviour.gameObject().activeInHierarchy()) {
        behaviour.enabledActive = true;
        Hooks::OnEnable(behaviour);
        if (!alive) return;
        if (!behaviour.started && !behaviour.startQueued) {
            behaviour.startQueued = true;
            startQueue.emplace_back(behaviour);
        }
    }
}

void Runtime::FlushCreation(std::size_t from)
{
    // Hooks may create more objects; those join the same flush, in creation order.
    for (std::size_t i = from; i < pendingAwake.size(); ++i) {
        Behaviour* behaviour = pendingAwake[i].Get();
        if (behaviour != nullptr && behaviour->awakeQueued) Awaken(*behaviour);
    }
    pendingAwake.resize(std::min(from, pendingAwake.size()));
}

void Runtime::ObjectActivationChanged(GameObject& object)
{
    // Collect the subtree first: hooks may rearrange it.
    std::vector<Ref<GameObject>> subtree;
    std::function<void(GameObject&)> collect = [&](GameObject& at) {
        subtree.emplace_back(at);
        Transform& transform = at.transform();
        for (int i = 0; i < transform.childCount(); ++i)
            collect(transform.GetChild(i)->gameObject());
    };
    bool parentActive =
        object.transform().parent() == nullptr ? true : object.transform().parent()->gameObject().activeInHierarchy();
    std::vector<bool> before;
    collect(object);
    for (auto& ref : subtree)
        before.push_back(ref->activeInHierarchy());
    object.RefreshActiveInTree(parentActive);

    for (std::size_t i = 0; i < subtree.size(); ++i) {
        GameObject* at = subtree[i].Get();
        if (at == nullptr || at->activeInHierarchy() == before[i]) continue;
        std::vector<Ref<Behaviour>> behaviours;
        for (const auto& component : at->Components()) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) behaviours.emplace_back(*behaviour);
        }
        for (auto& ref : behaviours) {
            Behaviour* behaviour = ref.Get();
            if (behaviour == nullptr) continue;
            if (at->activeInHierarchy()) {
                if (DefersHooks()) {
                    if (!behaviour->awakeQueued) {
                        behaviour->awakeQueued = true;
                        pendingAwake.emplace_back(*behaviour);
                    }
                } else {
                    Awaken(*behaviour);
                }
            } else {
                if (behaviour->enabledActive) {
                    behaviour->enabledActive = false;
                    Hooks::OnDisable(*behaviour);
                }
                if (ref) StopRoutinesOf(*behaviour);
            }
        }
    }
}

void Runtime::BehaviourEnabledChanged(Behaviour& behaviour, bool value)
{
    if (!behaviour.awoken) return;  // its creation hooks will see the flag
    if (value) {
        if (!behaviour.enabledActive && behaviour.gameObject().activeInHierarchy()) Awaken(behaviour);
    } else if (behaviour.enabledActive) {
        behaviour.enabledActive = false;
        Hooks::OnDisable(behaviour);
    }
}

void Runtime::RunStarts()
{
    std::vector<Ref<Behaviour>> batch;
    batch.swap(startQueue);
    for (auto& ref : batch) {
        Behaviour* behaviour = ref.Get();
        if (behaviour == nullptr) continue;
        behaviour->startQueued = false;
        if (behaviour->started || !behaviour->isActiveAndEnabled()) continue;  // queued again at its next enable
        behaviour->started = true;
        Hooks::Start(*behaviour);
        if (ref) InsertUpdateEntry(*behaviour);
    }
}

void Runtime::InsertUpdateEntry(Behaviour& behaviour)
{
    if (behaviour.inUpdateList) return;
    behaviour.inUpdateList = true;
    UpdateEntry entry{&behaviour, behaviour.Life(), behaviour.executionOrder, nextUpdateId++};
    if (iteratingUpdates) {
        updateAdds.push_back(std::move(entry));
        return;
    }
    auto at = std::upper_bound(
        updateList.begin(), updateList.end(), entry,
        [](const UpdateEntry& a, const UpdateEntry& b) { return std::pair(a.order, a.id) < std::pair(b.order, b.id); });
    updateList.insert(at, std::move(entry));
}

void Runtime::MergeUpdateAdds()
{
    if (updateListHasDead) {
        std::erase_if(updateList, [](const UpdateEntry& entry) { return !entry.life->alive; });
        updateListHasDead = false;
    }
    if (updateAdds.empty()) return;
    std::vector<UpdateEntry> adds;
    adds.swap(updateAdds);
    for (auto& entry : adds) {
        if (!entry.life->alive) continue;
        auto at = std::upper_bound(updateList.begin(), updateList.end(), entry,
                                   [](const UpdateEntry& a, const UpdateEntry& b) {
                                       return std::pair(a.order, a.id) < std::pair(b.order, b.id);
                                   });
        updateList.insert(at, std::move(entry));
    }
}

void Runtime::CallOnEveryBehaviour(void (*hook)(Behaviour&))
{
    iteratingUpdates = true;
    for (std::size_t i = 0; i < updateList.size(); ++i) {
        const UpdateEntry& entry = updateList[i];
        if (!entry.life->alive) {
            updateListHasDead = true;
            continue;
        }
        if (entry.behaviour->isActiveAndEnabled()) hook(*entry.behaviour);
    }
    iteratingUpdates = false;
    MergeUpdateAdds();
}

// ---------------------------------------------------------------------------------------------------------------
// Destroying

void Runtime::Destroy(Object& object, double delaySeconds)
{
    if (!object.IsAlive()) return;
    if (dynamic_cast<Transform*>(&object) != nullptr) {
        Debug::LogError("Destroying the transform component is not permitted. Destroy the GameObject instead.",
                        &object);
        return;
    }
    destroys.push_back({&object, object.Life(), time + std::max(0.0, delaySeconds)});
}

void Runtime::DestroyImmediate(Object& object)
{
    if (!object.IsAlive()) return;
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        DestroyObjectNow(*gameObject);
    } else if (dynamic_cast<Transform*>(&object) != nullptr) {
        Debug::LogError("Destroying the transform component is not permitted. Destroy the GameObject instead.",
                        &object);
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        DestroyComponentNow(*component);
    }
}

void Runtime::ProcessDestroys()
{
    // OnDestroy may destroy more; those go in the same frame. The bound stops a destroy that re-arms itself.
    for (int round = 0; round < 64 && !destroys.empty(); ++round) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& entry : destroys)
            (entry.due <= time ? due : later).push_back(entry);
        destroys.swap(later);
        if (due.empty()) break;
        for (auto& entry : due) {
            auto life = entry.life.lock();
            if (!life || !life->alive) continue;
            DestroyImmediate(*entry.object);
        }
    }
}

void Runtime::DestroyObjectNow(GameObject& object)
{
    std::vector<Ref<GameObject>> subtree;
    std::function<void(GameObject&)> collect = [&](GameObject& at) {
        subtree.emplace_back(at);
        Transform& transform = at.transform();
        for (int i = 0; i < transform.childCount(); ++i)
            collect(transform.GetChild(i)->gameObject());
    };
    collect(object);

    // Leave the hierarchy first, so nothing finds the dying object by walking the scene.
    if (Transform* parent = object.transform().parent()) {
        std::erase(parent->children, &object.transform());
        object.transform().parentTransform = nullptr;
    } else {
        RemoveRoot(object);
    }

    auto behavioursOf = [](GameObject& at) {
        std::vector<Ref<Behaviour>> found;
        for (const auto& component : at.Components()) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) found.emplace_back(*behaviour);
        }
        return found;
    };
    for (auto& ref : subtree) {
        GameObject* at = ref.Get();
        if (at == nullptr) continue;
        for (auto& behaviourRef : behavioursOf(*at)) {
            Behaviour* behaviour = behaviourRef.Get();
            if (behaviour == nullptr) continue;
            if (behaviour->enabledActive) {
                behaviour->enabledActive = false;
                Hooks::OnDisable(*behaviour);
            }
            if (behaviourRef) StopRoutinesOf(*behaviour);
        }
    }
    for (auto& ref : subtree) {
        GameObject* at = ref.Get();
        if (at == nullptr) continue;
        for (auto& behaviourRef : behavioursOf(*at)) {
            Behaviour* behaviour = behaviourRef.Get();
            if (behaviour != nullptr && behaviour->awoken) Hooks::OnDestroy(*behaviour);
        }
    }

    // Free the deepest objects first: a parent's transform must outlive its children's links to it.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* at = it->Get();
        if (at == nullptr) continue;
        for (const auto& component : at->Components())
            ObjectDestroyer::MarkDead(*component);
        ObjectDestroyer::MarkDead(*at);
        updateListHasDead = true;
        if (Transform* parent = at->transform().parent()) std::erase(parent->children, &at->transform());
        for (Transform* child : at->transform().children)
            child->parentTransform = nullptr;
        auto found = objects.find(at);
        if (found != objects.end()) objects.erase(found);
    }
}

void Runtime::DestroyComponentNow(Component& component)
{
    GameObject& owner = component.gameObject();
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        Ref<Behaviour> alive(*behaviour);
        if (behaviour->enabledActive) {
            behaviour->enabledActive = false;
            Hooks::OnDisable(*behaviour);
        }
        if (!alive) return;
        StopRoutinesOf(*behaviour);
        if (behaviour->awoken) Hooks::OnDestroy(*behaviour);
        if (!alive) return;
    }
    ObjectDestroyer::MarkDead(component);
    updateListHasDead = true;
    std::erase_if(owner.components, [&](const auto& owned) { return owned.get() == &component; });
}

// ---------------------------------------------------------------------------------------------------------------
// Scenes

SceneData* Runtime::FindScene(int handle)
{
    if (handle == 0) return nullptr;
    for (auto& scene : scenes) {
        if (scene->handle == handle) return scene.get();
    }
    return nullptr;
}

int Runtime::CreateSceneData(const std::string& name, const std::string& path, int buildIndex)
{
    auto scene = std::make_unique<SceneData>();
    scene->handle = nextSceneHandle++;
    scene->name = name;
    scene->path = path;
    scene->buildIndex = buildIndex;
    int handle = scene->handle;
    scenes.push_back(std::move(scene));
    return handle;
}

int Runtime::TargetSceneForNewObjects()
{
    if (buildTargetScene != 0) return buildTargetScene;
    if (FindScene(activeScene) != nullptr) return activeScene;
    for (auto& scene : scenes) {
        if (scene->loaded && !scene->dontDestroyOnLoad) return scene->handle;
    }
    activeScene = CreateSceneData("Untitled", "", -1);  // never leave new objects without a scene
    FindScene(activeScene)->loaded = true;
    return activeScene;
}

void Runtime::AddRoot(GameObject& object, int sceneHandle, int index)
{
    SceneData* scene = FindScene(sceneHandle);
    if (scene == nullptr) return;
    object.sceneHandle = sceneHandle;
    if (index < 0 || index >= static_cast<int>(scene->roots.size())) {
        scene->roots.push_back(&object);
    } else {
        scene->roots.insert(scene->roots.begin() + index, &object);
    }
}

void Runtime::RemoveRoot(GameObject& object)
{
    if (SceneData* scene = FindScene(object.sceneHandle)) std::erase(scene->roots, &object);
}

void Runtime::MoveSubtreeToScene(GameObject& object, int sceneHandle, bool prototype)
{
    object.sceneHandle = prototype ? 0 : sceneHandle;
    object.templatePrototype = prototype;
    Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i) {
        MoveSubtreeToScene(transform.GetChild(i)->gameObject(), sceneHandle, prototype);
    }
}

void Runtime::SetActiveScene(int handle)
{
    if (handle == activeScene) return;
    Scene previous(activeScene);
    activeScene = handle;
    Hooks::Guard(nullptr, [&] { SceneManager::activeSceneChanged.Raise(previous, Scene(handle)); });
}

SceneData& Runtime::DontDestroyOnLoadScene()
{
    for (auto& scene : scenes) {
        if (scene->dontDestroyOnLoad) return *scene;
    }
    int handle = CreateSceneData("DontDestroyOnLoad", "", -1);
    SceneData& scene = *FindScene(handle);
    scene.dontDestroyOnLoad = true;
    scene.loaded = true;
    return scene;
}

void Runtime::ProcessSceneRequests()
{
    // Requests complete in order; a load held at 0.9 holds the ones behind it.
    while (!sceneRequests.empty()) {
        SceneRequest request = sceneRequests.front();
        if (request.frame >= frameCount) break;  // every request takes at least one frame
        AsyncOperation& operation = *request.operation;
        if (!request.unload && !operation.allowSceneActivation) {
            operation.progressValue = 0.9f;
            break;
        }
        sceneRequests.erase(sceneRequests.begin());
        if (request.unload) {
            UnloadScene(request.sceneHandle);
        } else {
            LoadScene(request);
        }
        operation.progressValue = 1.0f;
        operation.done = true;
        Hooks::Guard(nullptr, [&] { operation.completed.Raise(operation); });
    }
}

void Runtime::LoadScene(const SceneRequest& request)
{
    SceneRegistration registration = registry[request.registration];
    if (request.mode == LoadSceneMode::Single) {
        std::vector<int> old;
        for (auto& scene : scenes) {
            if (!scene->dontDestroyOnLoad) old.push_back(scene->handle);
        }
        for (int handle : old)
            UnloadScene(handle);
    }
    int handle = CreateSceneData(registration.name, registration.path, registration.buildIndex);
    if (request.mode == LoadSceneMode::Single || FindScene(activeScene) == nullptr) SetActiveScene(handle);

    std::size_t mark = PendingAwakeMark();
    int previousTarget = buildTargetScene;
    buildTargetScene = handle;
    ++buildDepth;
    Hooks::Guard(nullptr, [&] { registration.builder(Scene(handle)); });
    --buildDepth;
    buildTargetScene = previousTarget;
    if (SceneData* scene = FindScene(handle)) scene->loaded = true;
    if (buildDepth == 0) FlushCreation(mark);
    Hooks::Guard(nullptr, [&] { SceneManager::sceneLoaded.Raise(Scene(handle), request.mode); });
}

void Runtime::UnloadScene(int handle)
{
    SceneData* scene = FindScene(handle);
    if (scene == nullptr) return;
    std::vector<Ref<GameObject>> roots(scene->roots.begin(), scene->roots.end());
    for (auto& root : roots) {
        if (GameObject* object = root.Get()) DestroyObjectNow(*object);
    }
    std::erase_if(scenes, [handle](const auto& data) { return data->handle == handle; });
    if (activeScene == handle) {
        int next = 0;
        for (auto& data : scenes) {
            if (data->loaded && !data->dontDestroyOnLoad) {
                next = data->handle;
                break;
            }
        }
        SetActiveScene(next);
    }
    Hooks::Guard(nullptr, [&] { SceneManager::sceneUnloaded.Raise(Scene(handle)); });
}

// ---------------------------------------------------------------------------------------------------------------
// Templates

void Runtime::SetTemplateName(GameObject& object, const std::string& name)
{
    object.templateName = name;
}

GameObject* Runtime::Prototype(const Template& source)
{
    auto found = prototypes.find(&source);
    if (found != prototypes.end() && found->second->IsAlive()) return found->second;
    ++buildDepth;
    GameObject& root = NewObject(source.Name(), true, 0, true);
    root.templateName = source.Name();
    Hooks::Guard(nullptr, [&] { source.Build(root); });
    --buildDepth;
    prototypes[&source] = &root;
    return &root;
}

// ---------------------------------------------------------------------------------------------------------------
// Routines

void Runtime::StartRoutine(Behaviour& owner, const std::shared_ptr<RoutineState>& state)
{
    state->owner = &owner;
    state->ownerLife = owner.Life();
    state->status = RoutineStatus::Running;
    owner.routines.push_back(state);
    routines.push_back(state);
    Resume(state);
}

void Runtime::Resume(const std::shared_ptr<RoutineState>& state)
{
    if (state->status != RoutineStatus::Running || state->executing) return;
    state->wait = internal::Wait();
    state->executing = true;
    state->coroutine.resume();
    state->executing = false;
    if (state->error) {
        std::exception_ptr error = state->error;
        state->error = nullptr;
        auto owner = state->ownerLife.lock();
        const Object* context = owner && owner->alive ? state->owner : nullptr;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& thrown) {
            Debug::LogException(thrown, context);
        } catch (...) {
            Debug::LogError("Unknown exception in a routine", context);
        }
        Finish(state, RoutineStatus::Stopped);
        return;
    }
    if (state->stopRequested) {
        Finish(state, RoutineStatus::Stopped);
        return;
    }
    if (state->coroutine.done()) Finish(state, RoutineStatus::Finished);
}

void Runtime::StopRoutine(const std::shared_ptr<RoutineState>& state)
{
    if (state->status == RoutineStatus::Created) {
        state->status = RoutineStatus::Stopped;
        return;
    }
    if (state->status != RoutineStatus::Running) return;
    if (state->executing) {
        state->stopRequested = true;  // finished once it suspends
        return;
    }
    Finish(state, RoutineStatus::Stopped);
}

void Runtime::Finish(const std::shared_ptr<RoutineState>& state, RoutineStatus status)
{
    if (state->status != RoutineStatus::Running) return;
    state->status = status;
    if (state->nestedChild) {
        auto child = std::move(state->nestedChild);
        StopRoutine(child);  // a nested routine ends with the routine that runs it
    }
    if (state->coroutine) {
        state->coroutine.destroy();
        state->coroutine = nullptr;
    }
    state->wait = internal::Wait();

    auto wake = [this, &state](const std::shared_ptr<RoutineState>& waiter) {
        if (waiter && waiter->status == RoutineStatus::Running && waiter->wait.kind == WaitKind::Routine &&
            waiter->wait.target == state) {
            if (waiter->nestedChild == state) waiter->nestedChild.reset();
            Resume(waiter);
        }
    };
    wake(state->nestedParent.lock());
    auto waiters = std::move(state->waiters);
    for (auto& weak : waiters)
        wake(weak.lock());
}

void Runtime::StopRoutinesOf(Behaviour& behaviour)
{
    auto owned = std::move(behaviour.routines);
    behaviour.routines.clear();
    for (auto& weak : owned) {
        if (auto state = weak.lock()) StopRoutine(state);
    }
}

bool Runtime::WaitIsOver(const RoutineState& state, bool endOfFrame) const
{
    const internal::Wait& wait = state.wait;
    if (wait.kind == WaitKind::EndOfFrame) {
        return endOfFrame && (frameCount > state.waitFrame || !state.waitInEndOfFrame);
    }
    if (endOfFrame || frameCount <= state.waitFrame) return false;
    switch (wait.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::GameSeconds:
            return time >= wait.until;
        case WaitKind::RealSeconds:
            return RealTimeNow() >= wait.until;
        case WaitKind::Condition:
            return !wait.keepWaiting();
        case WaitKind::Routine:
        case WaitKind::EndOfFrame:
            return false;
    }
    return false;
}

void Runtime::StepRoutines(bool endOfFrame)
{
    const std::size_t count = routines.size();
    for (std::size_t i = 0; i < count && i < routines.size(); ++i) {
        std::shared_ptr<RoutineState> state = routines[i];
        if (state->status != RoutineStatus::Running || state->executing) continue;
        auto owner = state->ownerLife.lock();
        if (!owner || !owner->alive) {
            StopRoutine(state);
            continue;
        }
        bool over = false;
        try {
            over = WaitIsOver(*state, endOfFrame);
        } catch (const std::exception& error) {  // a wait condition that throws ends its routine
            Debug::LogException(error, state->owner);
            Finish(state, RoutineStatus::Stopped);
            continue;
        }
        if (over) Resume(state);
    }
    std::erase_if(routines, [](const auto& state) { return state->status != RoutineStatus::Running; });
}

void Runtime::StepInvokes()
{
    const std::size_t count = invokes.size();
    for (std::size_t i = 0; i < count && i < invokes.size(); ++i) {
        auto owner = invokes[i].owner.lock();
        if (!owner || !owner->alive || invokes[i].due > time) continue;
        std::function<void()> fn = invokes[i].fn;
        if (invokes[i].repeating) {
            invokes[i].due += std::max(invokes[i].interval, 0.0);
        } else {
            invokes[i].fn = nullptr;  // spent
        }
        Hooks::Guard(invokes[i].ownerPointer, fn);
    }
    std::erase_if(invokes, [](const InvokeItem& item) {
        auto owner = item.owner.lock();
        return !item.fn || !owner || !owner->alive;
    });
}

// ---------------------------------------------------------------------------------------------------------------
// Load hooks

void Runtime::AddLoadHook(LoadHook when, std::function<void()> fn, int order)
{
    bool passed = when == LoadHook::BeforeFirstScene ? beforeFirstSceneDone : afterFirstSceneDone;
    if (passed) {
        Hooks::Guard(nullptr, fn);
        return;
    }
    PendingHook hook{when, order, std::move(fn)};
    auto at =
        std::upper_bound(loadHooks.begin(), loadHooks.end(), hook, [](const PendingHook& a, const PendingHook& b) {
            return std::pair(a.when, a.order) < std::pair(b.when, b.order);
        });
    loadHooks.insert(at, std::move(hook));
}

void Runtime::RunLoadHooks(LoadHook when)
{
    (when == LoadHook::BeforeFirstScene ? beforeFirstSceneDone : afterFirstSceneDone) = true;
    std::vector<PendingHook> due;
    std::erase_if(loadHooks, [&](PendingHook& hook) {
        if (hook.when != when) return false;
        due.push_back(std::move(hook));
        return true;
    });
    for (auto& hook : due)
        Hooks::Guard(nullptr, hook.fn);
}

// ---------------------------------------------------------------------------------------------------------------
// Application events

std::vector<Ref<Behaviour>> Runtime::LiveBehaviours()
{
    std::vector<Ref<Behaviour>> targets;
    for (auto& [key, object] : objects) {
        for (const auto& component : object->Components()) {
            auto* behaviour = dynamic_cast<Behaviour*>(component.get());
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

void Runtime::SendPause(bool paused)
{
    for (auto& ref : LiveBehaviours()) {
        if (Behaviour* behaviour = ref.Get()) {
            Hooks::Guard(behaviour, [&] { behaviour->OnApplicationPause(paused); });
        }
    }
    if (paused) CommitPreferences();
}

void Runtime::SendFocus(bool hasFocus)
{
    for (auto& ref : LiveBehaviours()) {
        if (Behaviour* behaviour = ref.Get()) {
            Hooks::Guard(behaviour, [&] { behaviour->OnApplicationFocus(hasFocus); });
        }
    }
}

void Runtime::SendQuit()
{
    for (auto& ref : LiveBehaviours()) {
        if (Behaviour* behaviour = ref.Get()) Hooks::Guard(behaviour, [&] { behaviour->OnApplicationQuit(); });
    }
    CommitPreferences();
}

}  // namespace Engine::internal
