/*
 * These tests play short runs of mini games through a `MiniGameManager`, using the scenes and
 * configuration from `MiniGameScenes`. A test adds games, makes the manager, steps frames until a
 * given number of games have begun, and completes the current game to move on. They then compare
 * the game's holder object, the stored place in the order, the begin and complete counters and the
 * log. The configuration has to be ready before the first frame is stepped, since the manager
 * wakes and reads it there.
 */
#include "game/foundation/minigames/MiniGameManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "engine/Ref.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Vector3.h"
#include "game/foundation/minigames/ExampleMinigame.h"
#include "game/foundation/minigames/MiniGameObjectTransition.h"
#include "tests/game/foundation/minigames/MiniGameScenes.h"

namespace {

using Game::MiniGameGlobal;
using Game::MiniGameManager;
using Game::MiniGameObjectTransition;
using Mode = MiniGameGlobal::SceneRetentionMode;
using Strings = std::vector<std::string>;

class MiniGameManagerTest : public testing::Test, public Game::Testing::MiniGameScenes {
protected:
    Strings Infos() { return engine.Log().Messages(Engine::LogType::Log); }
    Strings Errors() { return engine.Log().Messages(Engine::LogType::Error); }

    // Complete the game being played.
    static void CompleteCurrent()
    {
        // The check keeps a null game from being dereferenced, but it returns from this helper
        // only. `SendComplete` works synchronously: when it returns, the manager has already moved
        // its game number on.
        ASSERT_NE(MiniGameManager::currentGame(), nullptr);
        MiniGameManager::currentGame()->SendComplete();
    }
};

// `preload` applies to both games of the test, so a row has either every holder loaded at the
// start or none.
struct StartCase {
    const char* name;
    bool preload;
};

class MiniGameManagerStart : public MiniGameManagerTest, public testing::WithParamInterface<StartCase> {};

TEST_P(MiniGameManagerStart, PostStartRunsOnceThePreloadsAreIn)
{
    const auto first = AddGame("A", Mode::NONE, GetParam().preload);
    const auto second = AddGame("B", Mode::NONE, GetParam().preload);
    MiniGameManager& manager = MakeManager();
    // The two branches below differ in what this one frame achieves: with preloads the start is
    // still waiting for scenes, without them it has run to its end.
    engine.Step();  // Awake and Start
    EXPECT_EQ(MiniGameManager::instance.Get(), &manager);
    if (GetParam().preload) {
        EXPECT_EQ(Infos(), Strings{"MiniGame Pre Load"});
        // Waits for the second information line, which is logged once the preloads are in. The
        // checks after it look at the very frame in which that happened.
        ASSERT_TRUE(RunUntil([&] { return Infos().size() == 2; }));
        EXPECT_EQ(Infos().back(), "MiniGame Post Load");
        ASSERT_TRUE(second->isPreloaded());  // both holders came in, hidden, before the post-start step
        EXPECT_FALSE(second->sceneObject->activeSelf());
        EXPECT_EQ(begun, 1);  // and the first game, preloaded, began inside it
    } else {
        EXPECT_EQ(Infos(), (Strings{"MiniGame Pre Load", "MiniGame Post Load"}));  // inside the start
        EXPECT_FALSE(first->isPreloaded());
        EXPECT_FALSE(second->isPreloaded());
    }
    // With preloads the count is already 1 and this returns at once; without them it steps through
    // the load of A. From here on both cases must look the same.
    ASSERT_TRUE(RunUntilBegun(1));
    ASSERT_TRUE(first->isPreloaded());
    // The holder is named after the scene, "Scene-" plus "GameA", and sits in the active scene.
    // The game's root has been moved beneath it, which is why the path below starts with "RootA".
    Engine::GameObject& holder = *first->sceneObject;
    EXPECT_EQ(holder.name, "Scene-GameA");
    EXPECT_TRUE(holder.activeSelf());
    EXPECT_EQ(holder.scene(), Engine::SceneManager::GetActiveScene());
    EXPECT_EQ(holder.transform().Find("RootA/Pack")->gameObject().name, "Pack");
    EXPECT_FALSE(Engine::SceneManager::GetSceneByName("GameA").IsValid());  // the emptied scene is unloaded
    EXPECT_EQ(MiniGameManager::currentGame(), GameOf(*first));
    EXPECT_EQ(MiniGameManager::currentGameMetaData(), first);
    EXPECT_EQ(manager.gameNumber(), 0);
    EXPECT_EQ(manager.gameID(), "A");
    EXPECT_EQ(Errors(), Strings{});
}

INSTANTIATE_TEST_SUITE_P(Cases, MiniGameManagerStart,
                         testing::Values(StartCase{"NoPreloadGames", false}, StartCase{"PreloadGames", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MiniGameManagerTest, CompletingTheLastGameWrapsToTheFirstAndOneCompletionAdvancesOnce)
{
    // The last argument turns `reloadScene` off for A, while B and C keep the default of true.
    // That difference decides which holders survive the wrap.
    const auto a = AddGame("A", Mode::NONE, true, false);  // survives the reload, and is attached to again
    const auto b = AddGame("B");
    const auto c = AddGame("C");
    MiniGameManager& manager = MakeManager();
    ASSERT_TRUE(RunUntilBegun(1));
    // A copy of the reference, so that the holder seen now can be compared with the one the
    // metadata names after the wrap.
    const Engine::Ref<Engine::GameObject> keptHolder = a->sceneObject;
    int begins = 1;
    // Begins are counted over the whole run, so B is waited for as the second begin and C as the
    // third.
    for (const char* next : {"B", "C"}) {
        CompleteCurrent();
        ASSERT_TRUE(RunUntilBegun(++begins));
        EXPECT_EQ(manager.gameID(), next);
    }
    const Engine::Ref<Engine::GameObject> oldC = c->sceneObject;

    CompleteCurrent();  // the last one
    // C has place 2 in an order of three, so the next place wraps to 0. The number changes inside
    // the completion, before A has begun again.
    EXPECT_EQ(manager.gameNumber(), 0);
    ASSERT_TRUE(RunUntilBegun(4));
    EXPECT_EQ(MiniGameManager::currentGameMetaData(), a);
    EXPECT_EQ(a->sceneObject, keptHolder);  // no reloadScene: the same holder
    EXPECT_FALSE(oldC);                     // reloaded: a new holder
    ASSERT_TRUE(c->isPreloaded());
    EXPECT_FALSE(c->sceneObject->activeSelf());

    // A has now been attached to twice on the same holder. A handler left over from the first time
    // would show as two completions, or as a jump from place 0 to 2.
    const int completions = completed;
    CompleteCurrent();
    EXPECT_EQ(completed, completions + 1);
    EXPECT_EQ(manager.gameNumber(), 1);
    ASSERT_TRUE(RunUntilBegun(5));
    // Extra frames give a second, delayed advance the time to show up as game C.
    engine.StepFrames(10);
    EXPECT_EQ(manager.gameID(), "B");
    EXPECT_EQ(MiniGameManager::currentGameMetaData(), b);
    // The argument includes inactive objects, so hidden holders count too, and a holder left
    // behind by a reload would raise the number above three.
    EXPECT_EQ(Engine::FindObjectsOfType<Game::ExampleMinigame>(true).size(), 3u);  // one holder per game
    EXPECT_EQ(Errors(), Strings{});
}

// The holder states of the first game, A, as B and then C are played; A carries an object to B, so B's load has
// a flight in which to look.
enum class Holder { Shown, Hidden, Destroyed };

// The three expected states are read at set moments: `duringB` straight after A completes, while
// its object is still flying, `afterB` once B has begun, and `afterC` once C has begun.
struct RetentionCase {
    const char* name;
    Mode mode;
    bool preload;
    Holder duringB, afterB, afterC;
};

class MiniGameManagerRetention : public MiniGameManagerTest, public testing::WithParamInterface<RetentionCase> {
protected:
    // Takes the reference saved at the start, because the metadata may have let go of its holder
    // by now. Either a dead object or metadata without a holder counts as destroyed, and this is
    // tested first so that `activeSelf` is not called on a missing object.
    static Holder StateOf(const Engine::Ref<Engine::GameObject>& holder, const MiniGameGlobal::MetaData& game)
    {
        if (!holder || !game.isPreloaded()) return Holder::Destroyed;
        return holder->activeSelf() ? Holder::Shown : Holder::Hidden;
    }
};

TEST_P(MiniGameManagerRetention, TheFirstGamesHolderFollowsItsMode)
{
    const RetentionCase& row = GetParam();
    // Replaces the scene registered for A by one whose root also has a "Carry" child. This has to
    // come before the manager wakes and loads A.
    RegisterGameScene("A", [](Engine::GameObject& root) {
        root.CreateChild("Carry").AddComponent<MiniGameObjectTransition>().targetObject = "RootA/Pack";
    });
    const auto a = AddGame("A", row.mode, row.preload);
    const auto b = AddGame("B");
    AddGame("C");
    MakeManager();
    ASSERT_TRUE(RunUntilBegun(1));
    // Saved before anything completes, so the same object can be followed through all three
    // moments.
    const Engine::Ref<Engine::GameObject> holder = a->sceneObject;
    EXPECT_EQ(StateOf(holder, *a), Holder::Shown);

    CompleteCurrent();
    ASSERT_TRUE(b->sceneObject->activeSelf());                      // B shows at once: it was preloaded
    ASSERT_NE(b->sceneObject->transform().Find("Carry"), nullptr);  // and the carried object is on its way
    EXPECT_EQ(StateOf(holder, *a), row.duringB);
    // B begins only after the carried object has arrived, so this wait also marks the end of the
    // flight.
    ASSERT_TRUE(RunUntilBegun(2));
    EXPECT_EQ(b->sceneObject->transform().Find("Carry"), nullptr);
    EXPECT_EQ(StateOf(holder, *a), row.afterB);

    CompleteCurrent();
    ASSERT_TRUE(RunUntilBegun(3));
    EXPECT_EQ(StateOf(holder, *a), row.afterC);
    EXPECT_EQ(Errors(), Strings{});
}

// Preloaded games are hidden when their time is up, and games without preload are destroyed,
// though never before the flight has ended. In the row "OneUnpreloaded" A stays shown during B and
// after B has begun, and is destroyed by the time C has begun: it outlives its own turn by one
// game.
INSTANTIATE_TEST_SUITE_P(
    Cases, MiniGameManagerRetention,
    testing::Values(
        RetentionCase{"None", Mode::NONE, true, Holder::Hidden, Holder::Hidden, Holder::Hidden},
        RetentionCase{"NoneUnpreloaded", Mode::NONE, false, Holder::Hidden, Holder::Destroyed, Holder::Destroyed},
        RetentionCase{"DuringTransition", Mode::RETAIN_DURING_TRANSITION, true, Holder::Shown, Holder::Hidden,
                      Holder::Hidden},
        RetentionCase{"DuringTransitionUnpreloaded", Mode::RETAIN_DURING_TRANSITION, false, Holder::Shown,
                      Holder::Destroyed, Holder::Destroyed},
        RetentionCase{"One", Mode::RETAIN_ONE, true, Holder::Shown, Holder::Shown, Holder::Hidden},
        RetentionCase{"OneUnpreloaded", Mode::RETAIN_ONE, false, Holder::Shown, Holder::Shown, Holder::Destroyed},
        RetentionCase{"Permanent", Mode::RETAIN_PERMAMENT, true, Holder::Shown, Holder::Shown, Holder::Shown},
        RetentionCase{"PermanentUnpreloaded", Mode::RETAIN_PERMAMENT, false, Holder::Shown, Holder::Shown,
                      Holder::Shown}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MiniGameManagerTest, AGameOutsideTheOrderStoresMinusOneAndTheNextGameIsTheFirst)
{
    AddGame("A");
    AddGame("B");
    // D is configured but left out of the order by the last argument, so it has no place number
    // and is reached here by its id.
    const auto outside = AddGame("D", Mode::NONE, true, true, false);
    MiniGameManager& manager = MakeManager();
    ASSERT_TRUE(RunUntilBegun(1));
    CompleteCurrent();
    ASSERT_TRUE(RunUntilBegun(2));
    EXPECT_EQ(manager.gameNumber(), 1);

    bool called = false;
    // The number drops from 1 to -1 inside this call, before D is seen to begin. The callback has
    // run by the time the third begin is counted.
    manager.LoadMiniGame("D", [&] { called = true; });
    EXPECT_EQ(manager.gameNumber(), -1);
    ASSERT_TRUE(RunUntilBegun(3));
    EXPECT_TRUE(called);
    EXPECT_EQ(MiniGameManager::currentGameMetaData(), outside);
    // The next place is worked out from the stored one: -1 + 1 = 0, which is game A.
    CompleteCurrent();  // LoadNextGame from -1
    EXPECT_EQ(manager.gameNumber(), 0);
    ASSERT_TRUE(RunUntilBegun(4));
    EXPECT_EQ(manager.gameID(), "A");
    // Leaving -1 during a run is normal and gives no warning, unlike a new run that finds -1
    // stored, which the table of stored numbers covers.
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Warning), 0u) << engine.Log().Dump();
}

// `stored` is the zero-based place in the order, so with the games A, B and C the value 2 means C.
struct StoredNumberCase {
    const char* name;
    MiniGameGlobal::ProgressType type;
    int stored;
    const char* firstGame;
    const char* warning;  // null: none
};

class MiniGameManagerStoredNumber : public MiniGameManagerTest, public testing::WithParamInterface<StoredNumberCase> {};

TEST_P(MiniGameManagerStoredNumber, ANewRunStartsWhereTheTypeAndTheNumberSay)
{
    for (const char* id : {"A", "B", "C"})
        AddGame(id);
    global->progressType = GetParam().type;
    // Written before the first frame is stepped, because the manager picks its first game from
    // this number at its start.
    Engine::PlayerPrefs::SetInt("MiniGame.CurrentGameNumber", GetParam().stored);
    MiniGameManager& manager = MakeManager();
    ASSERT_TRUE(RunUntilBegun(1));
    EXPECT_EQ(MiniGameManager::currentGameMetaData()->id, GetParam().firstGame);
    EXPECT_EQ(manager.gameID(), GetParam().firstGame);
    // The whole list is compared, so a second warning fails the row just as a missing one does.
    const Strings warnings = engine.Log().Messages(Engine::LogType::Warning);
    if (GetParam().warning != nullptr) {
        EXPECT_EQ(warnings, Strings{GetParam().warning});
    } else {
        EXPECT_EQ(warnings, Strings{});
    }
}

// The valid places are 0 to 2, so -1 and 7 both fall back to A with a warning that names the
// number. The last row stores a valid 2 but has a type that ignores it, so A is played and nothing
// is reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, MiniGameManagerStoredNumber,
    testing::Values(
        StoredNumberCase{"KeepsTheStoredPlace", MiniGameGlobal::ProgressType::KEEP_GAME_ID, 2, "C", nullptr},
        StoredNumberCase{"MinusOne", MiniGameGlobal::ProgressType::KEEP_GAME_ID, -1, "A",
                         "MiniGame number -1 is outside the order of 3 games: the first game is played"},
        StoredNumberCase{"PastAShorterOrder", MiniGameGlobal::ProgressType::KEEP_GAME_ID, 7, "A",
                         "MiniGame number 7 is outside the order of 3 games: the first game is played"},
        StoredNumberCase{"AlwaysAtTheFirst", MiniGameGlobal::ProgressType::ALWAYS_START_AT_1, 2, "A", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MiniGameManagerTest, AnUnknownIdLoadsNothingAndASceneWithoutAGameStillShows)
{
    // The scene gets its root and "Pack" child but no game component, which gives a holder that
    // can be shown and has nothing to play.
    RegisterGameScene("E", {}, false);
    AddGame("A");
    const auto empty = AddGame("E", Mode::NONE, false, true, false);
    MiniGameManager& manager = MakeManager();
    ASSERT_TRUE(RunUntilBegun(1));
    engine.Log().Clear();

    bool called = false;
    // An unknown id must leave everything as it was: the callback stays uncalled, A stays the
    // current game, and one error is logged.
    manager.LoadMiniGame("Nope", [&] { called = true; });
    engine.StepFrames(10);
    EXPECT_FALSE(called);
    EXPECT_EQ(Errors(), Strings{"No MiniGame with the id 'Nope' is configured: nothing is loaded"});
    EXPECT_EQ(MiniGameManager::currentGameMetaData()->id, "A");

    manager.LoadMiniGame("E", [&] { called = true; });
    // The begin event is raised even though the scene holds no game, so code that waits for a
    // begin does not hang on such a scene.
    ASSERT_TRUE(RunUntilBegun(2));
    EXPECT_TRUE(called);
    ASSERT_TRUE(empty->isPreloaded());
    EXPECT_TRUE(empty->sceneObject->activeSelf());
    // The current game is null here while its metadata and holder are set, so code that uses
    // `currentGame` has to allow for null.
    EXPECT_EQ(MiniGameManager::currentGame(), nullptr);
    EXPECT_EQ(Errors(), (Strings{"No MiniGame with the id 'Nope' is configured: nothing is loaded",
                                 "The scene of MiniGame 'E' holds no MiniGameOld: its events are skipped"}));
}

TEST_F(MiniGameManagerTest, ARegisteredObjectFliesOntoItsCounterpartAsTheNextGameShows)
{
    AddGame("A");
    const auto b = AddGame("B");
    // With `WAIT`, completing B must not lead on to another game, which the end of the test relies
    // on.
    b->endGameBehaviour = MiniGameGlobal::EndGameBehaviour::WAIT;
    MiniGameManager& manager = MakeManager();
    ASSERT_TRUE(RunUntilBegun(1));
    Engine::GameObject& pack = engine.CreateObject("BoosterPack");
    pack.transform().SetPosition(Engine::Vector3(10, 0, 0));
    // The path names A's root, yet the counterpart found is B's "RootB/Pack": the target need not
    // repeat the new root's name.
    MiniGameObjectTransition& marker = manager.RegisterTransitionObject(pack, "RootA/Pack", 0.5f, 0);
    EXPECT_EQ(marker.transitionTime, 0.5f);
    // The object is destroyed when it arrives, after which `pack` would dangle. The reference
    // turns empty instead and can still be tested.
    const Engine::Ref<Engine::GameObject> carried = pack;

    // Completing A does a lot before it returns: B is shown, the pack is put under B's holder, the
    // counterpart is hidden and the flight makes its first move.
    CompleteCurrent();
    Engine::GameObject& target = b->sceneObject->transform().Find("RootB/Pack")->gameObject();
    const Engine::Ref<Engine::GameObject> counterpart = target;
    EXPECT_FALSE(target.activeSelf());                    // hidden until the carried object arrives
    EXPECT_LT(carried->transform().position().x, 10.0f);  // moving in the frame the game shows
    EXPECT_EQ(&carried->transform().parent()->gameObject(), b->sceneObject.Get());
    const int begunBefore = begun;
    // The flight takes 0.5 s. 24 frames are 24 / 60 = 0.4 s, so the pack is still under way; with
    // the 12 below it is 36 / 60 = 0.6 s, and it has arrived.
    engine.StepFrames(24);  // 0.4 s of game time
    ASSERT_TRUE(carried);
    EXPECT_FALSE(counterpart->activeSelf());
    EXPECT_EQ(begun, begunBefore);  // the game begins only once its objects have arrived
    engine.StepFrames(12);          // 0.6 s
    EXPECT_FALSE(carried);
    EXPECT_TRUE(counterpart->activeSelf());
    EXPECT_EQ(begun, begunBefore + 1);
    // Finished transitions leave the manager's list, so the next change of game does not try to
    // move an object that is gone.
    EXPECT_TRUE(manager.objectTransitions.empty());
    engine.StepFrames(10);
    EXPECT_EQ(manager.gameID(), "B");  // WAIT: completion leads nowhere
    CompleteCurrent();
    engine.StepFrames(10);
    EXPECT_EQ(manager.gameID(), "B");
}

TEST_F(MiniGameManagerTest, AMissingTargetLeavesTheObjectShownInTheNewGame)
{
    AddGame("A");
    const auto b = AddGame("B");
    MiniGameManager& manager = MakeManager();
    ASSERT_TRUE(RunUntilBegun(1));
    Engine::GameObject& stray = engine.CreateObject("Stray", false);
    manager.RegisterTransitionObject(stray, "Old/Nowhere", 0.5f, 0);
    CompleteCurrent();
    // A target that cannot be found does not hold up the game: B still begins, and the object is
    // kept in B's holder instead of being destroyed.
    ASSERT_TRUE(RunUntilBegun(2));
    EXPECT_TRUE(stray.activeSelf());
    EXPECT_EQ(&stray.transform().parent()->gameObject(), b->sceneObject.Get());
    EXPECT_EQ(Errors(), Strings{"Can't find target transition object @ new scene => Old/Nowhere"});
}

TEST_F(MiniGameManagerTest, TheSharedSceneComesUnderItsOwnHolder)
{
    RegisterPlainScene("Shared");
    global->globalScene = "Shared";
    // Makes this configuration the one that `MiniGameGlobal::instance()` returns.
    MiniGameGlobal::OnEnable(global);
    AddGame("A");
    MakeManager();
    ASSERT_TRUE(RunUntil([] { return Engine::GameObject::Find("Scene-Global") != nullptr; }));
    // The holder appears first and the emptied source scene goes away afterwards, so the two are
    // waited for in turn before the content is checked.
    ASSERT_TRUE(RunUntil([] { return !Engine::SceneManager::GetSceneByName("Shared").IsValid(); }));
    Engine::GameObject* holder = Engine::GameObject::Find("Scene-Global");
    ASSERT_NE(holder->transform().Find("Shared"), nullptr);
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_EQ(Infos().front(), "Loading Global Scene");
}

TEST_F(MiniGameManagerTest, WithDebugLogsTheInformationLinesOfALoad)
{
    RegisterGameScene("A", [](Engine::GameObject& root) {
        root.CreateChild("Carry").AddComponent<MiniGameObjectTransition>().targetObject = "RootA/Pack";
    });
    AddGame("A");
    AddGame("B");
    MakeManager();
    ASSERT_TRUE(RunUntilBegun(1));
    CompleteCurrent();
    ASSERT_TRUE(RunUntilBegun(2));
    // The full list is compared, so an added, missing or reordered line fails the test. The last
    // two lines belong to the change from A to B: Carry is moved into B and then flown onto B's
    // Pack.
    EXPECT_EQ(Infos(), (Strings{"MiniGame Pre Load", "MiniGame Post Load", "MiniGame saved 1 transition objects",
                                "Game Complete", "Moving to next game", "moving Carry to new scene",
                                "Playing transition Carry => Pack"}));
}

TEST_F(MiniGameManagerTest, WithoutDebugOnlyTheTwoAlwaysLoggedErrorsAppear)
{
    RegisterGameScene("A", [](Engine::GameObject& root) {
        root.CreateChild("Carry").AddComponent<MiniGameObjectTransition>().targetObject = "RootA/Nowhere";
    });
    AddGame("A");
    AddGame("B");
    // False turns `debugLogEvents` off for this manager.
    MakeManager(false);
    ASSERT_TRUE(RunUntilBegun(1));
    CompleteCurrent();  // the carried object finds no target: its error is a debug line too
    ASSERT_TRUE(RunUntilBegun(2));

    MiniGameGlobal::OnEnable(global);
    // The call before has made `global` the registered asset. Registering a different one logs the
    // first of the two expected errors and leaves the first asset in place.
    MiniGameGlobal::OnEnable(std::make_shared<MiniGameGlobal>());
    auto odd = std::make_shared<MiniGameGlobal>();
    // 7 matches none of the known progression types, so the second manager reports it with the
    // second expected error.
    odd->progressType = static_cast<MiniGameGlobal::ProgressType>(7);
    MiniGameManager& second = engine.CreateObject("Second").AddComponent<MiniGameManager>();
    second.global = odd;
    second.selector = selector;
    engine.StepFrames(3);
    EXPECT_EQ(Infos(), Strings{});
    EXPECT_EQ(Errors(), (Strings{"There is more than one MiniGameList in the project!",
                                 "Unknown MiniGame Progression type '7'"}));
    EXPECT_EQ(MiniGameGlobal::instance(), global);  // the first asset stays
}

TEST_F(MiniGameManagerTest, UnloadGamesDestroysEveryHolder)
{
    const auto a = AddGame("A");
    const auto b = AddGame("B");
    MiniGameManager& manager = MakeManager();
    ASSERT_TRUE(RunUntilBegun(1));
    // The metadata drops its holders inside `UnloadGames`, so the references are copied first to
    // see what becomes of the objects themselves.
    const Engine::Ref<Engine::GameObject> holderA = a->sceneObject;
    const Engine::Ref<Engine::GameObject> holderB = b->sceneObject;
    manager.UnloadGames();
    EXPECT_FALSE(a->isPreloaded());
    EXPECT_FALSE(b->isPreloaded());
    engine.Step();
    EXPECT_FALSE(holderA);
    EXPECT_FALSE(holderB);
}

TEST_F(MiniGameManagerTest, WithoutItsConfigurationTheManagerDisablesItself)
{
    // Built by hand because `MakeManager` would fill in the configuration that has to be missing
    // here.
    auto& manager = engine.CreateObject("Bare").AddComponent<MiniGameManager>();
    engine.StepFrames(2);
    EXPECT_FALSE(manager.enabled);
    EXPECT_EQ(Errors(), Strings{"MiniGameManager on 'Bare' has no MiniGameGlobal or MiniGameSelector: disabled"});
}

TEST_F(MiniGameManagerTest, AManagerDestroyedWhileLoadingLeavesNoRoutineBehind)
{
    // The carried object makes the change to B last several frames, which leaves a moment to
    // destroy the manager in the middle of it.
    RegisterGameScene("A", [](Engine::GameObject& root) {
        root.CreateChild("Carry").AddComponent<MiniGameObjectTransition>().targetObject = "RootA/Pack";
    });
    AddGame("A");
    AddGame("B");
    MiniGameManager& manager = MakeManager();
    ASSERT_TRUE(RunUntilBegun(1));
    CompleteCurrent();  // a flight is under way
    Engine::Destroy(manager.gameObject());
    // Sixty frames are one second, time for a routine that outlived its manager to run on and log
    // an error.
    engine.StepFrames(60);
    EXPECT_EQ(MiniGameManager::instance.Get(), nullptr);
    EXPECT_EQ(Errors(), Strings{});
}

}  // namespace
