#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"
#include "engine/FramePhase.h"
#include "engine/Ref.h"
#include "engine/SceneManager.h"
#include "engine/internal/InputState.h"
#include "engine/internal/RoutineState.h"

namespace Engine {
class Behaviour;
class GameObject;
class PreferenceStore;
class Template;
}  // namespace Engine

namespace Engine::internal {

struct SceneData {
    int handle = 0;
    std::string name;
    std::string path;
    int buildIndex = -1;
    bool loaded = false;
    bool dontDestroyOnLoad = false;
    std::vector<GameObject*> roots;
};

struct SceneRegistration {
    std::string name;
    std::string path;
    int buildIndex = -1;
    SceneBuilder builder;
};

struct SceneRequest {
    std::shared_ptr<AsyncOperation> operation;
    bool unload = false;
    std::size_t registration = 0;  // loads
    LoadSceneMode mode = LoadSceneMode::Single;
    int sceneHandle = 0;  // unloads
    std::int64_t frame = 0;
};

struct UpdateEntry {
    Behaviour* behaviour;
    std::shared_ptr<ObjectLife> life;
    int order;
    std::int64_t id;
};

struct InvokeItem {
    std::weak_ptr<ObjectLife> owner;
    const Behaviour* ownerPointer;
    std::function<void()> fn;
    double due;
    double interval;
    bool repeating;
};

struct PendingDestroy {
    Object* object;
    std::weak_ptr<ObjectLife> life;
    double due;
};

struct SystemEntry {
    SystemId id;
    FramePhase phase;
    int order;
    std::function<void()> step;
};

/// All state of a running engine. One instance exists between `Engine::Start` and `Engine::Shutdown`.
class Runtime {
public:
    explicit Runtime(const EngineOptions& options);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    /// Return the running engine; throws `std::logic_error` when none runs.
    static Runtime& Get();
    /// Return the running engine or null.
    static Runtime* Current() { return current; }

    void Tick(double realDeltaSeconds);
    void ShutdownObjects();

    // Clock
    [[nodiscard]] double RealTimeNow() const;
    double time = 0, deltaTime = 0, unscaledTime = 0, unscaledDeltaTime = 0, fixedTime = 0;
    double virtualRealTime = 0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
    bool inFrame = false;
    FramePhase phase = FramePhase::Input;

    // Objects
    GameObject& NewObject(std::string name, bool active, int sceneHandle, bool prototype);
    void ComponentAdded(Component& component);
    void ObjectActivationChanged(GameObject& object);
    void BehaviourEnabledChanged(Behaviour& behaviour, bool value);
    void Destroy(Object& object, double delaySeconds);
    void DestroyImmediate(Object& object);
    [[nodiscard]] bool DefersHooks() const { return buildDepth > 0 || !inFrame; }
    std::size_t PendingAwakeMark() const { return pendingAwake.size(); }
    void FlushCreation(std::size_t from);
    void StopRoutinesOf(Behaviour& behaviour);
    int buildDepth = 0;
    int buildTargetScene = 0;  // scene that objects created by a builder belong to; 0: the active scene

    // Scenes
    SceneData* FindScene(int handle);
    SceneData& SceneOf(const GameObject& object);
    int TargetSceneForNewObjects();
    void AddRoot(GameObject& object, int sceneHandle, int index = -1);
    void RemoveRoot(GameObject& object);
    void MoveSubtreeToScene(GameObject& object, int sceneHandle, bool prototype);
    void SetActiveScene(int handle);
    SceneData& DontDestroyOnLoadScene();
    int CreateSceneData(const std::string& name, const std::string& path, int buildIndex);
    std::vector<std::unique_ptr<SceneData>> scenes;
    std::vector<SceneRegistration> registry;
    std::vector<SceneRequest> sceneRequests;
    int activeScene = 0;
    int nextSceneHandle = 1;

    // Templates
    GameObject* Prototype(const Template& source);
    static void SetTemplateName(GameObject& object, const std::string& name);
    std::unordered_map<const Template*, GameObject*> prototypes;

    // Routines and invokes
    void StartRoutine(Behaviour& owner, const std::shared_ptr<internal::RoutineState>& state);
    void Resume(const std::shared_ptr<internal::RoutineState>& state);
    void StopRoutine(const std::shared_ptr<internal::RoutineState>& state);
    std::vector<std::shared_ptr<internal::RoutineState>> routines;
    std::vector<InvokeItem> invokes;

    // Systems and posts
    SystemId AddSystem(FramePhase phase, std::function<void()> step, int order);
    void RemoveSystem(SystemId id);
    void Post(std::function<void()> fn);
    std::thread::id mainThread;

    // Load hooks
    void AddLoadHook(LoadHook when, std::function<void()> fn, int order);
    void RunLoadHooks(LoadHook when);
    struct PendingHook {
        LoadHook when;
        int order;
        std::function<void()> fn;
    };
    std::vector<PendingHook> loadHooks;
    bool beforeFirstSceneDone = false;
    bool afterFirstSceneDone = false;

    // Application events
    void SendPause(bool paused);
    void SendFocus(bool hasFocus);
    void SendQuit();

    InputState input;
    std::vector<std::function<void()>> shutdownHooks;

private:
    void AdvanceClock(double realDeltaSeconds);
    void RunSystems(FramePhase runPhase);
    void RunPosted();
    void ProcessSceneRequests();
    void LoadScene(const SceneRequest& request);
    void UnloadScene(int handle);
    void RunStarts();
    void CallOnEveryBehaviour(void (*hook)(Behaviour&));
    void MergeUpdateAdds();
    void InsertUpdateEntry(Behaviour& behaviour);
    void StepRoutines(bool endOfFrame);
    void StepInvokes();
    void ProcessDestroys();
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void Awaken(Behaviour& behaviour);
    void Finish(const std::shared_ptr<internal::RoutineState>& state, internal::RoutineStatus status);
    [[nodiscard]] bool WaitIsOver(const internal::RoutineState& state, bool endOfFrame) const;
    void CommitPreferences();
    std::vector<Ref<Behaviour>> LiveBehaviours();

    static inline Runtime* current = nullptr;

    EngineOptions options;
    std::chrono::steady_clock::time_point startedAt;
    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> objects;
    std::vector<Ref<Behaviour>> pendingAwake;
    std::vector<Ref<Behaviour>> startQueue;
    std::vector<UpdateEntry> updateList;
    std::vector<UpdateEntry> updateAdds;
    bool iteratingUpdates = false;
    bool updateListHasDead = false;
    std::vector<PendingDestroy> destroys;
    std::vector<SystemEntry> systems;
    SystemId nextSystemId = 1;
    std::mutex postMutex;
    std::vector<std::function<void()>> posted;
    std::unique_ptr<PreferenceStore> preferences;
    std::int64_t nextUpdateId = 1;

    friend struct Hooks;
};

/// Calls the protected hooks of behaviours on the engine's behalf, logging whatever they throw.
struct Hooks {
    static void Guard(const Object* context, const std::function<void()>& fn);
    static void Awake(Behaviour& behaviour);
    static void OnEnable(Behaviour& behaviour);
    static void Start(Behaviour& behaviour);
    static void FixedUpdate(Behaviour& behaviour);
    static void Update(Behaviour& behaviour);
    static void LateUpdate(Behaviour& behaviour);
    static void OnDisable(Behaviour& behaviour);
    static void OnDestroy(Behaviour& behaviour);
};

}  // namespace Engine::internal
