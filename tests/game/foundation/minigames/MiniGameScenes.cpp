/*
 * This code sets up what the mini-game tests share: scenes built on demand, a configuration that
 * grows game by game, a manager over it, and counters for begun and completed games. `AddGame`
 * fills the list and the order, `MakeManager` hands both to the manager, and the wait helpers step
 * the engine until the counters or a condition say enough has happened.
 */
#include "tests/game/foundation/minigames/MiniGameScenes.h"

#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "game/foundation/minigames/ExampleMinigame.h"

namespace Game::Testing {

namespace {

// The counter is static and is not reset between tests, so no two registrations in a process share
// an index.
int NextBuildIndex()
{
    static int next = 100;
    return next++;
}

}  // namespace

// The `engine` member already exists when this body runs, so the scenes can be registered here.
MiniGameScenes::MiniGameScenes()
{
    for (const char* id : {"A", "B", "C", "D"})
        RegisterGameScene(id);
}

void MiniGameScenes::RegisterGameScene(const std::string& id, Build build, bool withGame)
{
    // The captures are copies because the builder runs later, at each load of the scene.
    Engine::SceneManager::RegisterScene("Game" + id, NextBuildIndex(), [id, build, withGame](Engine::Scene) {
        Engine::GameObject& root = Engine::CreateObject("Root" + id);
        if (withGame) root.AddComponent<ExampleMinigame>();
        root.CreateChild("Pack");
        // Calling an empty `std::function` would throw, so the default build is skipped.
        if (build) build(root);
    });
}

void MiniGameScenes::RegisterPlainScene(const std::string& name)
{
    Engine::SceneManager::RegisterScene(name, NextBuildIndex(), [name](Engine::Scene) { Engine::CreateObject(name); });
}

std::shared_ptr<MiniGameGlobal::MetaData> MiniGameScenes::AddGame(const std::string& id,
                                                                  MiniGameGlobal::SceneRetentionMode mode, bool preload,
                                                                  bool reload, bool inOrder)
{
    auto game = std::make_shared<MiniGameGlobal::MetaData>();
    game->id = id;
    game->scene = "Game" + id;
    game->sceneRetentionMode = mode;
    game->preloadScene = preload;
    game->reloadScene = reload;
    global->list.push_back(game);
    if (inOrder) selector->gameOrder.push_back(MiniGameIDReference{id});
    return game;
}

MiniGameManager& MiniGameScenes::MakeManager(bool debugLogEvents)
{
    // The handlers are connected once per fixture; a second call would otherwise count each event
    // twice.
    if (!counting) {
        counting = true;
        MiniGameManager::onGameBegin().Connect([this] { ++begun; });
        MiniGameManager::onGameComplete().Connect([this](const MiniGameEventContext&) { ++completed; });
    }
    auto& manager = engine.CreateObject("MiniGameManager").AddComponent<MiniGameManager>();
    // The fields are set after the component is added, which works because it wakes in the next
    // frame.
    manager.global = global;
    manager.selector = selector;
    manager.debugLogEvents = debugLogEvents;
    return manager;
}

bool MiniGameScenes::RunUntil(const std::function<bool()>& done)
{
    return engine.RunUntil(done, 10.0);
}

bool MiniGameScenes::RunUntilBegun(int total)
{
    return RunUntil([&] { return begun >= total; });
}

MiniGameOld* MiniGameScenes::GameOf(const MiniGameGlobal::MetaData& game)
{
    const Engine::GameObject* holder = game.sceneObject.Get();
    // `true` also searches inactive objects, so the game in a hidden holder is found.
    return holder != nullptr ? holder->GetComponentInChildren<MiniGameOld>(true) : nullptr;
}

}  // namespace Game::Testing
