/*
 * Steps a test engine frame by frame and checks when the hooks of a behaviour run, in which order,
 * and what destruction does to objects, components and references. Recorder components append
 * lines such as "A.Awake" to one journal shared through the fixture; a test steps the engine,
 * takes the journal and compares it with a full list, so order counts as well as presence. Taking
 * also empties the journal, so tests interested only in later events step once and discard the
 * result first. The load hook test stands apart: it makes its own engine and records into a local
 * vector.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/SceneManager.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::Behaviour;
using Engine::GameObject;

using Journal = std::shared_ptr<std::vector<std::string>>;

/// Writes "<object>.<hook>" for every hook into a shared journal.
class Recorder : public Behaviour {
public:
    // Null until a test assigns it, and Write then drops the line. A hook that ran inside
    // AddComponent would leave no trace, because Add assigns the journal only after that call
    // returns.
    Journal journal;
    std::string seenInAwake;  // what `label` read when Awake ran
    std::string label;

protected:
    void Awake() override
    {
        // Kept as a copy, so a test can tell whether a field set after AddComponent had already
        // arrived when Awake ran.
        seenInAwake = label;
        Write("Awake");
    }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update() override { Write("Update"); }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Write(paused ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool focus) override { Write(focus ? "Focus" : "Blur"); }
    void OnApplicationQuit() override { Write("Quit"); }

private:
    void Write(const std::string& hook)
    {
        if (journal) journal->push_back(gameObject().name + "." + hook);
    }
};

class Early : public Recorder {
public:
    // Below the order of a plain Recorder, which sets none of its own here; the execution order
    // test relies on this gap.
    static constexpr int kExecutionOrder = -100;
};

// Throws on each Update, so the number of logged exceptions equals the number of frames stepped.
class Thrower : public Behaviour {
protected:
    void Update() override { throw std::runtime_error("boom"); }
};

class LifecycleTest : public testing::Test {
protected:
    Recorder& Add(GameObject& object)
    {
        Recorder& recorder = object.AddComponent<Recorder>();
        recorder.journal = journal;
        return recorder;
    }
    // Returns the lines written since the last call. It clears the vector in place instead of
    // replacing it, because the Recorders hold pointers to this same vector.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken = *journal;
        journal->clear();
        return taken;
    }

    // Members are destroyed in reverse order, so the fixture's journal pointer goes before the
    // engine does. Recorders hold shared pointers of their own, so hooks run while the engine
    // closes still have a vector to write to.
    Engine::TestEngine engine;
    Journal journal = std::make_shared<std::vector<std::string>>();
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, SceneLoadRunsEveryAwakeBeforeAnyStartInBuildOrder)
{
    Engine::SceneManager::RegisterScene("Level", 1, [this](Engine::Scene) {
        Recorder& a = Add(Engine::CreateObject("A"));
        a.label = "wired";  // set after AddComponent: Awake must still see it
        Add(Engine::CreateObject("B"));
    });
    // Only requests the load. The build function, and with it the hooks, runs inside the Step
    // below, which covers the load and one full frame.
    auto load = Engine::SceneManager::LoadSceneAsync("Level", Engine::LoadSceneMode::Additive);
    engine.Step();
    EXPECT_TRUE(load->isDone());
    // Awake and OnEnable come as a pair per object, so A is already enabled when B awakes. From
    // Start on, each hook goes through both objects before the next hook begins.
    EXPECT_EQ(Take(), (Lines{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.Start", "B.Start", "A.Update",
                             "B.Update", "A.LateUpdate", "B.LateUpdate"}));
    // B's label stays empty, so this passes only if the search returns the Recorder of A, which
    // was built first.
    EXPECT_EQ(Engine::FindObjectOfType<Recorder>()->seenInAwake, "wired");
}

TEST_F(LifecycleTest, InactiveObjectAwakesAtFirstActivation)
{
    GameObject& object = engine.CreateObject("Hidden", false);
    Add(object);
    engine.StepFrames(2);
    EXPECT_TRUE(Take().empty());

    Engine::Ref<GameObject> hidden(object);
    // Has no journal, so its own hooks add nothing to the lists compared below.
    auto& activator = engine.CreateObject("Activator").AddComponent<Recorder>();
    (void)activator;
    object.SetActive(true);  // outside a frame: hooks wait for the next frame
    EXPECT_TRUE(Take().empty());
    engine.Step();
    EXPECT_EQ(Take(), (Lines{"Hidden.Awake", "Hidden.OnEnable", "Hidden.Start", "Hidden.Update", "Hidden.LateUpdate"}));

    // Switching off an object that is already awake runs OnDisable at once: there is no step
    // between this call and the check.
    object.SetActive(false);
    EXPECT_EQ(Take(), (Lines{"Hidden.OnDisable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourStartsWhenFirstEnabled)
{
    Recorder& recorder = Add(engine.CreateObject("Late"));
    // Awake depends on the object being active and still runs. OnEnable and Start wait for the
    // component itself to be enabled.
    recorder.enabled = false;
    engine.StepFrames(2);
    EXPECT_EQ(Take(), (Lines{"Late.Awake"}));
    // The assignment runs OnEnable before it returns, while Start still waits for the next frame.
    recorder.enabled = true;
    EXPECT_EQ(Take(), (Lines{"Late.OnEnable"}));
    engine.Step();
    EXPECT_EQ(Take(), (Lines{"Late.Start", "Late.Update", "Late.LateUpdate"}));
}

TEST_F(LifecycleTest, ExecutionOrderRunsLowerFirst)
{
    Add(engine.CreateObject("Normal"));
    // Created second but expected first, so creation order cannot explain the result. The journal
    // is set by hand because Add makes plain Recorders only.
    Early& early = engine.CreateObject("Early").AddComponent<Early>();
    early.journal = journal;
    engine.StepFrames(2);
    Lines lines = Take();
    Lines updates;
    for (const auto& line : lines) {
        if (line.ends_with(".Update")) updates.push_back(line);
    }
    EXPECT_EQ(updates, (Lines{"Early.Update", "Normal.Update", "Early.Update", "Normal.Update"}));
}

/// Destroys its target during Update and records whether the target still reads alive in that frame.
class Destroyer : public Behaviour {
public:
    // Reads as null once the object is gone, which is what stops Update from counting further
    // calls.
    Engine::Ref<GameObject> target;
    int calls = 0;
    bool aliveAfterDestroyInSameFrame = false;

protected:
    void Update() override
    {
        if (GameObject* object = target.Get()) {
            Engine::Destroy(*object);
            Engine::Destroy(*object);  // a second call changes nothing
            aliveAfterDestroyInSameFrame = static_cast<bool>(target);
            ++calls;
        }
    }
};

TEST_F(LifecycleTest, DestroyIsDeferredToFrameEndAndReachesChildren)
{
    GameObject& parent = engine.CreateObject("Parent");
    Add(parent);
    GameObject& child = parent.CreateChild("Child");
    Add(child);
    Engine::Ref<GameObject> childRef(child);
    auto& destroyer = engine.CreateObject("Destroyer").AddComponent<Destroyer>();
    engine.Step();  // hooks of the new objects
    Take();
    // Until now the target was null, so the first frame ran the opening hooks undisturbed; the
    // Destroyer acts in the second.
    destroyer.target = parent;
    engine.Step();

    EXPECT_TRUE(destroyer.aliveAfterDestroyInSameFrame);
    EXPECT_FALSE(destroyer.target);
    EXPECT_FALSE(childRef);
    // Parent and Child still get LateUpdate after the Destroyer has run. At the end of the frame
    // both OnDisable calls come before the first OnDestroy, with the parent ahead of its child
    // each time.
    EXPECT_EQ(Take(), (Lines{"Parent.Update", "Child.Update", "Parent.LateUpdate", "Child.LateUpdate",
                             "Parent.OnDisable", "Child.OnDisable", "Parent.OnDestroy", "Child.OnDestroy"}));
    engine.Step();
    EXPECT_EQ(destroyer.calls, 1);
}

TEST_F(LifecycleTest, DestroyWithDelayWaitsForGameTime)
{
    GameObject& object = engine.CreateObject("Timed");
    Engine::Ref<GameObject> timed(object);
    Engine::Destroy(object, 0.5);
    engine.StepFrames(20, 0.02);  // 0.38 s of game time (the first frame has none)
    EXPECT_TRUE(timed);
    // Ten more frames bring game time to 0.58 s, past the delay of 0.5 s.
    engine.StepFrames(10, 0.02);
    EXPECT_FALSE(timed);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject)
{
    GameObject& object = engine.CreateObject("Host");
    Recorder& recorder = Add(object);
    engine.Step();
    Take();
    Engine::Ref<Recorder> ref(recorder);
    Engine::Destroy(recorder);
    engine.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    // The destroyed component still takes part in the whole next frame and gets its closing hooks
    // at the end of it.
    EXPECT_EQ(Take(), (Lines{"Host.Update", "Host.LateUpdate", "Host.OnDisable", "Host.OnDestroy"}));
}

TEST_F(LifecycleTest, NeverAwokenComponentGetsNoOnDestroy)
{
    GameObject& object = engine.CreateObject("Never", false);
    Add(object);
    // OnDestroy is paired with Awake: an object that was never active had no Awake, so it goes
    // silently.
    Engine::Destroy(object);
    engine.Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DestroyingTheTransformIsRefused)
{
    GameObject& object = engine.CreateObject("Keep");
    Engine::Destroy(object.transform());
    engine.Step();
    EXPECT_TRUE(object.IsAlive());
    EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Error,
                                      "Destroying the transform component is not permitted. Destroy the "
                                      "GameObject instead."));
}

TEST_F(LifecycleTest, ThrowingHookIsLoggedAndTheFrameGoesOn)
{
    // Created before Good, so its exception comes earlier in the frame and Good must be reached in
    // spite of it. The behaviour is not switched off by throwing: two frames give two exceptions.
    engine.CreateObject("Bad").AddComponent<Thrower>();
    Add(engine.CreateObject("Good"));
    engine.StepFrames(2);
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Exception), 2u);
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Exception).front(), "boom");
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "Good.Update"), 2);
}

TEST_F(LifecycleTest, ApplicationEventsReachActiveBehaviours)
{
    Add(engine.CreateObject("On"));
    Add(engine.CreateObject("Off", false));
    engine.Step();
    Take();
    // These calls run the hooks directly, with no Step before the check, and skip the inactive
    // object.
    Engine::SendApplicationPause(true);
    Engine::SendApplicationPause(false);
    Engine::SendApplicationFocus(false);
    Engine::SendApplicationQuit();
    EXPECT_EQ(Take(), (Lines{"On.Pause", "On.Resume", "On.Blur", "On.Quit"}));
}

TEST_F(LifecycleTest, ShutdownDestroysEveryObject)
{
    // A second pointer to the same vector, not a copy of its lines, so what the hooks write during
    // Shutdown shows up here.
    auto ownJournal = journal;
    Add(engine.CreateObject("Last"));
    engine.Step();
    Take();
    Engine::Shutdown();
    EXPECT_EQ(*ownJournal, (Lines{"Last.OnDisable", "Last.OnDestroy"}));
    Engine::EngineOptions options;  // the fixture's destructor shuts down again: give it an engine
    options.application.dataFolder = engine.DataFolder();
    options.inMemoryPreferences = true;
    Engine::Start(options);
}

TEST_F(LifecycleTest, PostedWorkRunsOnTheMainThreadNextFrame)
{
    std::vector<bool> onMain;
    std::thread worker([&] { Engine::Post([&] { onMain.push_back(Engine::IsMainThread()); }); });
    // Joining first makes sure the work is queued, so the empty vector shows that Post did not run
    // it on the worker.
    worker.join();
    EXPECT_TRUE(onMain.empty());
    engine.Step();
    EXPECT_EQ(onMain, std::vector<bool>{true});
}

}  // namespace

namespace {

TEST(LoadHookTest, HooksRunOnceAroundTheFirstSceneInOrder)
{
    Engine::TestEngine engine;
    std::vector<std::string> calls;
    Engine::SceneManager::RegisterScene("Launch", 0, [&](Engine::Scene) { calls.push_back("build"); });
    // Requested before the hooks are added, yet they still take part, because the build waits for
    // the first frame.
    Engine::SceneManager::LoadSceneAsync("Launch");
    Engine::AddLoadHook(Engine::LoadHook::AfterFirstScene, [&] { calls.push_back("after"); });
    // Registered in reverse on purpose: the last argument decides, so order 1 runs before order 2.
    Engine::AddLoadHook(
        Engine::LoadHook::BeforeFirstScene, [&] { calls.push_back("before 2"); }, 2);
    Engine::AddLoadHook(
        Engine::LoadHook::BeforeFirstScene, [&] { calls.push_back("before 1"); }, 1);
    engine.StepFrames(2);
    // The first scene is already up and no step follows, so this hook has to run inside
    // AddLoadHook. The two frames before it also show that the earlier hooks do not repeat.
    Engine::AddLoadHook(Engine::LoadHook::AfterFirstScene, [&] { calls.push_back("late"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"before 1", "before 2", "build", "after", "late"}));
}

}  // namespace
