/*
 * Starts, ticks and shuts down the one running engine. The constructor resets the time settings,
 * opens the preferences and publishes itself as `current`, which `Get` and `Current` hand out. A
 * tick moves the clock from phase to phase and lets the scheduler, the scenes and the object
 * registry do their share in each. The destructor ends the objects first and clears `current`
 * last, so code that runs during shutdown can still call `Get`.
 */
#include "engine/internal/Runtime.h"

#include <filesystem>
#include <stdexcept>

#include "engine/Application.h"
#include "engine/Behaviour.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/runtime/Random.h"

namespace Engine::internal {

namespace {

// Process-wide facades start the next engine from their defaults.
void ResetFacades()
{
    // These are statics, so handlers, registrations and settings left by one engine would
    // otherwise reach the next one in the same process.
    SceneManager::sceneLoaded.Clear();
    SceneManager::sceneUnloaded.Clear();
    SceneManager::activeSceneChanged.Clear();
    Resources::ClearRegistry();
    Random::ResetSource();
    Engine::Clock::ResetSource();
    Engine::Input::simulateMouseWithTouches = true;
    Engine::Input::multiTouchEnabled = true;
    Engine::Input::simulateTouchWithMouse = false;
    Application::Reset();
}

// The targets are taken first: a hook may create or destroy behaviours, and one destroyed meanwhile is skipped.
void SendToLiveBehaviours(ObjectRegistry& objects, const std::function<void(Behaviour&)>& send)
{
    for (auto& ref : objects.LiveBehaviours()) {
        if (Behaviour* behaviour = ref.Get()) send(*behaviour);
    }
}

}  // namespace

Runtime::Runtime(const EngineOptions& engineOptions) : options(engineOptions), clock(engineOptions.virtualClock)
{
    // Throwing here leaves the running engine's `current` alone: the destructor does not run for
    // an object whose constructor threw.
    if (current != nullptr) throw std::logic_error("The engine is already running");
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
    // Set last, so a start that throws does not block a later one.
    current = this;
}

Runtime::~Runtime()
{
    // Objects end while `current` and the preference store are still in place, so an `OnDestroy`
    // hook can save a value; the commit below includes it.
    ShutdownObjects();
    CommitPreferences();
    // Unbound before the store is freed with the other members, so `PlayerPrefs` is not left with
    // a dangling pointer.
    PlayerPrefs::Bind(nullptr);
    for (auto hook = shutdownHooks.rbegin(); hook != shutdownHooks.rend(); ++hook)
        Hooks::Guard(nullptr, *hook);
    shutdownHooks.clear();
    ResetFacades();
    current = nullptr;
}

Runtime& Runtime::Get()
{
    if (current == nullptr) throw std::logic_error("The engine is not running");
    return *current;
}

void Runtime::ShutdownObjects()
{
    objects.DestroyAll();
    scenes.Clear();
}

void Runtime::CommitPreferences()
{
    if (preferences) preferences->Commit();
}

// ---------------------------------------------------------------------------------------------------------------
// Frame

void Runtime::Tick(double realDeltaSeconds)
{
    // A hook that calls `Tick` ends up here: the clock refuses the second frame, and the outer one
    // goes on.
    if (!clock.BeginFrame(realDeltaSeconds)) {
        Debug::LogError("Engine::Tick called inside a frame; ignored");
        return;
    }

    clock.EnterPhase(FramePhase::Input);
    input.BeginFrame();
    scheduler.RunPosted();
    scheduler.RunSystems(FramePhase::Input);

    clock.EnterPhase(FramePhase::SceneLoads);
    scheduler.RunLoadHooks(LoadHook::BeforeFirstScene);
    // A load asked for during this frame waits for the next one. Objects built here get `Awake`
    // and `OnEnable` as the load ends, not in the awake step below.
    scenes.ProcessRequests(objects);
    scheduler.RunSystems(FramePhase::SceneLoads);

    clock.EnterPhase(FramePhase::Awake);
    objects.FlushCreation();
    scheduler.RunSystems(FramePhase::Awake);
    scheduler.RunLoadHooks(LoadHook::AfterFirstScene);

    clock.EnterPhase(FramePhase::Start);
    // A behaviour enabled after this step gets `Start`, and with it its first per-frame hook, in
    // the next frame.
    objects.RunStarts();
    scheduler.RunSystems(FramePhase::Start);

    clock.EnterPhase(FramePhase::FixedStep);
    while (clock.BeginFixedStep()) {
        scheduler.RunSystems(FramePhase::FixedStep);
        objects.CallOnEveryBehaviour(FrameHook::FixedUpdate);
        scheduler.StepFixedRoutines();
        clock.EndFixedStep();
    }

    clock.EnterPhase(FramePhase::Update);
    scheduler.RunSystems(FramePhase::Update);
    objects.CallOnEveryBehaviour(FrameHook::Update);

    clock.EnterPhase(FramePhase::Routines);
    // False steps the ordinary routines; the call with true, further down, is the end-of-frame
    // step.
    scheduler.StepRoutines(false);
    scheduler.StepInvokes();
    scheduler.RunSystems(FramePhase::Routines);

    clock.EnterPhase(FramePhase::Animate);
    scheduler.RunSystems(FramePhase::Animate);

    clock.EnterPhase(FramePhase::LateUpdate);
    // Behaviours go before systems here, the reverse of the update phase, so late systems see what
    // `LateUpdate` changed.
    objects.CallOnEveryBehaviour(FrameHook::LateUpdate);
    scheduler.RunSystems(FramePhase::LateUpdate);

    clock.EnterPhase(FramePhase::Render);
    scheduler.RunSystems(FramePhase::Render);

    clock.EnterPhase(FramePhase::EndOfFrame);
    scheduler.StepRoutines(true);
    scheduler.RunSystems(FramePhase::EndOfFrame);

    clock.EnterPhase(FramePhase::Destroy);
    // Destroys come before the commit, so preferences written in `OnDestroy` are saved in the same
    // frame.
    objects.ProcessDestroys();
    scheduler.RunSystems(FramePhase::Destroy);
    CommitPreferences();
    clock.EndFrame();
}

// ---------------------------------------------------------------------------------------------------------------
// Application events

void Runtime::SendPause(bool paused)
{
    SendToLiveBehaviours(objects, [paused](Behaviour& behaviour) { Hooks::OnApplicationPause(behaviour, paused); });
    // Committed after the hooks, so values they save on pausing are included.
    if (paused) CommitPreferences();
}

void Runtime::SendFocus(bool hasFocus)
{
    SendToLiveBehaviours(objects, [hasFocus](Behaviour& behaviour) { Hooks::OnApplicationFocus(behaviour, hasFocus); });
}

void Runtime::SendQuit()
{
    SendToLiveBehaviours(objects, [](Behaviour& behaviour) { Hooks::OnApplicationQuit(behaviour); });
    CommitPreferences();
}

}  // namespace Engine::internal
