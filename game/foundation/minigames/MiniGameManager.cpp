/*
 * Runs a sequence of mini-games, each loaded from its own scene into a holder object that can be
 * shown, hidden or destroyed as one. `Start` preloads the marked games, then `PostStart` picks the
 * starting place and requests a game. Every request ends in `LoadGame`, which shows the holder,
 * lets carried objects fly over, retires earlier games and connects the new game's events.
 * Completion comes back through `OnGameComplete`, which may request the next game. The current
 * game and the public events are shared by all managers, while the place in the order is stored in
 * the preferences.
 */
#include "game/foundation/minigames/MiniGameManager.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "engine/AsyncOperation.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "game/foundation/internal/EngineReset.h"
#include "game/foundation/minigames/TransitionFlight.h"

namespace Game {

namespace {

using SceneRetentionMode = MiniGameGlobal::SceneRetentionMode;

// What every manager shares: the current game and the events its followers listen to, for one engine run.
struct Shared {
    // Set by `LoadGame` once the holder is shown, whereas `currentGameMetaData` is set as soon as
    // a game is requested. While a scene loads, the two can therefore describe different games.
    Engine::Ref<MiniGameOld> currentGame;
    std::shared_ptr<MiniGameGlobal::MetaData> currentGameMetaData;
    Engine::Event<> onGameBegin;
    Engine::Event<const MiniGameOld::EventContext&> onGameProgress;
    Engine::Event<const MiniGameOld::EventContext&> onGameComplete;
    Engine::Event<const MiniGameOld::EventContext&> onGameFail;
};

// Builds the shared state on first use and drops it with the engine run. The event references
// handed out by the accessors below point into it, so they must not be kept beyond that run.
Shared& State()
{
    static std::optional<Shared> state;
    if (!state) state.emplace();
    internal::ResetWithEngine(&state, [] { state.reset(); });
    return *state;
}

// Load `scenePath` beside the open scenes, move its roots under a new holder of the active scene (named
// `holderName`, or "Scene-<scene name>" when empty; hidden when `hidden`) keeping their world poses, and unload the
// emptied scene. With `atActivation` the load is held at 0.9 until that has run. `made` sees the holder as soon as
// it exists, or null when the scene could not be loaded.
Engine::Routine LoadIntoHolder(std::string scenePath, std::string holderName, bool hidden,
                               std::function<void()> atActivation, std::function<void(Engine::GameObject*)> made)
{
    std::shared_ptr<Engine::AsyncOperation> load =
        Engine::SceneManager::LoadSceneAsync(scenePath, Engine::LoadSceneMode::Additive);
    if (!load) {  // the scene manager has said why
        if (made) made(nullptr);
        co_return;
    }
    if (atActivation) {
        load->allowSceneActivation = false;
        while (!load->isDone()) {
            // Raising `allowSceneActivation` also makes this condition false, so `atActivation`
            // runs once even though the loop goes on until the load is done.
            if (!load->allowSceneActivation && load->progress() >= 0.9f) {
                atActivation();
                load->allowSceneActivation = true;
            }
            co_await Engine::NextFrame{};
        }
    } else {
        co_await load;
    }
    const Engine::Scene scene = Engine::SceneManager::GetSceneByName(scenePath);
    Engine::GameObject& holder = Engine::CreateObject(holderName.empty() ? "Scene-" + scene.name() : holderName);
    // Hidden before the roots move in, so that they become inactive on arrival instead of staying
    // visible until the move is over.
    if (hidden) holder.SetActive(false);
    // The roots must leave the scene before it is unloaded below, or they would be destroyed with
    // it.
    for (Engine::GameObject* root : scene.GetRootGameObjects())
        root->transform().SetParent(&holder.transform(), true);
    // The holder is handed over before the unload is waited for, so a game counts as preloaded
    // slightly before its routine ends.
    if (made) made(&holder);
    if (std::shared_ptr<Engine::AsyncOperation> unload = Engine::SceneManager::UnloadSceneAsync(scene)) co_await unload;
}

// True when there is an earlier game, it is not the one being loaded, and its holder still exists.
// The second test keeps a replayed game from hiding or destroying itself.
bool IsOtherLoadedGame(const std::shared_ptr<MiniGameGlobal::MetaData>& left,
                       const std::shared_ptr<MiniGameGlobal::MetaData>& game)
{
    return left && left != game && left->isPreloaded();
}

void Hide(const std::shared_ptr<MiniGameGlobal::MetaData>& game)
{
    if (Engine::GameObject* holder = game->sceneObject.Get()) holder->SetActive(false);
}

void DestroyHolder(MiniGameGlobal::MetaData& game)
{
    if (Engine::GameObject* holder = game.sceneObject.Get()) Engine::Destroy(*holder);
    game.sceneObject.Reset();  // not loaded from now on, though the holder lives to the frame's end
}

}  // namespace

MiniGameOld* MiniGameManager::currentGame()
{
    return State().currentGame.Get();
}

std::shared_ptr<MiniGameManager::MetaData> MiniGameManager::currentGameMetaData()
{
    return State().currentGameMetaData;
}

Engine::Event<>& MiniGameManager::onGameBegin()
{
    return State().onGameBegin;
}

Engine::Event<const MiniGameManager::EventContext&>& MiniGameManager::onGameProgress()
{
    return State().onGameProgress;
}

Engine::Event<const MiniGameManager::EventContext&>& MiniGameManager::onGameComplete()
{
    return State().onGameComplete;
}

Engine::Event<const MiniGameManager::EventContext&>& MiniGameManager::onGameFail()
{
    return State().onGameFail;
}

void MiniGameManager::Awake()
{
    instance = this;
    if (!global || !selector) {
        Engine::Debug::LogError(
            "MiniGameManager on '" + gameObject().name + "' has no MiniGameGlobal or MiniGameSelector: disabled", this);
        // The other methods still check `global` and `selector`, because being disabled does not
        // stop a direct call to them.
        enabled = false;
    }
}

void MiniGameManager::Start()
{
    // Not waited for: the shared scene and the games load side by side, and a game may begin
    // before the shared scene is in.
    StartRoutine(PrepareGlobalScene(this));
    Info("MiniGame Pre Load");
    PreloadGames([self = Engine::Ref<MiniGameManager>(this)] {
        if (MiniGameManager* manager = self.Get()) manager->PostStart();
    });
}

void MiniGameManager::PostStart()
{
    Info("MiniGame Post Load");
    switch (global->progressType) {
        case MiniGameGlobal::ProgressType::ALWAYS_START_AT_1:
            SetGameNumber(0);
            break;
        // The stored number is left alone; `OrderIndex` deals with one that no longer fits the
        // order.
        case MiniGameGlobal::ProgressType::KEEP_GAME_ID:
            break;
        default:
            Engine::Debug::LogError("Unknown MiniGame Progression type '" + ToString(global->progressType) + "'", this);
            return;
    }
    LoadMiniGame(Callback{});
}

int MiniGameManager::gameNumber() const
{
    return Engine::PlayerPrefs::GetInt(kGameNumberKey, 0);
}

void MiniGameManager::SetGameNumber(int number)
{
    Engine::PlayerPrefs::SetInt(kGameNumberKey, number);
}

// Turns a stored number into a usable index, or -1 for an empty order. With three games, 2 stays
// 2, while 3 and -1 both give 0 with a warning. The stored value itself is not corrected here.
int MiniGameManager::OrderIndex(int number) const
{
    const int count = selector ? static_cast<int>(selector->gameOrder.size()) : 0;
    if (count == 0) return -1;
    if (number >= 0 && number < count) return number;
    Engine::Debug::LogWarning("MiniGame number " + std::to_string(number) + " is outside the order of " +
                                  std::to_string(count) + " games: the first game is played",
                              this);
    return 0;
}

std::string MiniGameManager::gameID() const
{
    const int index = OrderIndex(gameNumber());
    return index < 0 ? std::string() : selector->gameOrder[static_cast<std::size_t>(index)].id;
}

void MiniGameManager::LoadMiniGame(Callback callback)
{
    const int index = OrderIndex(gameNumber());
    if (index < 0) {
        Engine::Debug::LogWarning("The MiniGame order is empty: there is no game to load", this);
        return;
    }
    LoadMiniGame(selector->gameOrder[static_cast<std::size_t>(index)].id, std::move(callback));
}

// Takes the first configured game with this id and skips null entries. When none matches, the
// callback is dropped without being run.
void MiniGameManager::LoadMiniGame(const std::string& id, Callback callback)
{
    if (global) {
        for (const std::shared_ptr<MetaData>& game : global->list) {
            if (game && game->id == id) {
                LoadMiniGame(game, std::move(callback));
                return;
            }
        }
    }
    Engine::Debug::LogError("No MiniGame with the id '" + id + "' is configured: nothing is loaded", this);
}

void MiniGameManager::LoadMiniGame(const std::shared_ptr<MetaData>& game, Callback callback)
{
    if (!game) return;
    State().currentGameMetaData = game;
    // Stays -1 for a game outside the order. `LoadNextGame` then computes -1 + 1 = 0 and goes on
    // with the first game of the order. An id listed more than once resolves to its first place.
    int number = -1;
    if (selector) {
        const auto& order = selector->gameOrder;
        const auto found = std::find_if(order.begin(), order.end(),
                                        [&](const MiniGameIDReference& entry) { return entry.id == game->id; });
        if (found != order.end()) number = static_cast<int>(found - order.begin());
    }
    // Stored at the request, before the scene is loaded, so under `KEEP_GAME_ID` a run that ends
    // during the load resumes at this game.
    SetGameNumber(number);
    StartRoutine(LoadGame(this, game, std::move(callback)));
}

void MiniGameManager::LoadNextGame(Callback callback)
{
    const int number = gameNumber();
    // Adding one to the largest int would overflow, so that value is kept; it lies past the end of
    // the order anyway and leads to the wrap below.
    const int next = number < std::numeric_limits<int>::max() ? number + 1 : number;
    SetGameNumber(next);
    const int count = selector ? static_cast<int>(selector->gameOrder.size()) : 0;
    if (next >= 0 && next < count) {
        LoadMiniGame(std::move(callback));
        return;
    }
    // The order is over or empty. With three games, leaving number 2 gives 3, which is out of
    // range, so the place returns to 0 and the games are reloaded before the first one is
    // requested.
    SetGameNumber(0);
    ReloadGames([self = Engine::Ref<MiniGameManager>(this), callback = std::move(callback)] {
        if (MiniGameManager* manager = self.Get()) manager->LoadMiniGame(callback);
    });
}

void MiniGameManager::ReloadGames(Callback callback)
{
    // The carried objects and earlier games are forgotten before the holders go, so the next
    // `LoadGame` does not try to retire a game from the previous round. An emptied list also
    // releases a `LoadGame` that is still waiting for flights.
    objectTransitions.clear();
    lastLoadedGame.reset();
    lastLoadedGamePlusOne.reset();
    if (global) {
        for (const std::shared_ptr<MetaData>& game : global->list) {
            // A game without `reloadScene` keeps its holder and its state, and `PreloadGames` then
            // passes over it.
            if (game && game->reloadScene) DestroyHolder(*game);
        }
    }
    PreloadGames(std::move(callback));
}

void MiniGameManager::PreloadGames(Callback callback)
{
    // A game already loaded (it survived a reload) or on its way keeps its one holder.
    std::vector<std::shared_ptr<MetaData>> wanted;
    if (global) {
        for (const std::shared_ptr<MetaData>& game : global->list) {
            if (game && game->preloadScene && !game->isPreloaded() && !IsPreloading(game)) wanted.push_back(game);
        }
    }
    // The callback runs inside this call when nothing is left to start, even if another call's
    // preloads are still under way; `LoadGame` waits for such a game itself.
    if (wanted.empty()) {
        if (callback) callback();
        return;
    }
    // Shared by all the routines started below and set to the full count before the first one
    // starts, so an early finish cannot bring it to zero too soon. `PreloadGame` reports failed
    // loads too, so one missing scene does not hold back the callback.
    auto left = std::make_shared<std::size_t>(wanted.size());
    for (const std::shared_ptr<MetaData>& game : wanted) {
        StartRoutine(PreloadGame(this, game, [game, left, callback] {
            Hide(game);
            if (--*left == 0 && callback) callback();
        }));
    }
}

// Destroys the holders whatever the games' preload, reload and retention rules say. A preload
// still under way is not stopped and will set its holder afterwards.
void MiniGameManager::UnloadGames()
{
    if (!global) return;
    for (const std::shared_ptr<MetaData>& game : global->list) {
        if (game) DestroyHolder(*game);
    }
}

// Marks an object to be carried into the next game. The entry waits in `objectTransitions` until
// `StartTransitions` runs for that game's holder; times are not checked here.
MiniGameObjectTransition& MiniGameManager::RegisterTransitionObject(Engine::GameObject& object,
                                                                    const std::string& targetObject, float time,
                                                                    float delay)
{
    auto& transition = object.AddComponent<MiniGameObjectTransition>();
    transition.targetObject = targetObject;
    transition.transitionTime = time;
    transition.transitionDelay = delay;
    objectTransitions.emplace_back(transition);
    return transition;
}

void MiniGameManager::Info(const std::string& message) const
{
    if (debugLogEvents) Engine::Debug::Log(message, this);
}

bool MiniGameManager::IsPreloading(const std::shared_ptr<MetaData>& game) const
{
    return std::find(preloading.begin(), preloading.end(), game) != preloading.end();
}

// Puts away a game that has been left. A preloaded one is only hidden, so showing it again needs
// no load; any other loses its holder and must be loaded afresh.
void MiniGameManager::Retire(const std::shared_ptr<MetaData>& game)
{
    if (game->preloadScene) {
        Hide(game);
    } else {
        DestroyHolder(*game);
    }
}

void MiniGameManager::StartTransitions(Engine::GameObject& holder)
{
    std::erase_if(objectTransitions, [](const Engine::Ref<MiniGameObjectTransition>& entry) { return !entry; });
    if (objectTransitions.empty()) return;
    for (const Engine::Ref<MiniGameObjectTransition>& entry : objectTransitions) {
        Info("moving " + entry->gameObject().name + " to new scene");
        // Moved under the new holder first, keeping the world pose, because hiding or destroying
        // the old holder would otherwise take the carried object with it.
        entry->transform().SetParent(&holder.transform(), true);
    }
    std::vector<Engine::GameObject*> sceneObjects;
    const Engine::Transform& under = holder.transform();
    // Gathers the holder's direct children only. As the move is already done, the carried objects
    // are among them.
    for (int i = 0; i < under.childCount(); ++i)
        sceneObjects.push_back(&under.GetChild(i)->gameObject());
    // `RemoveTransition` erases from `objectTransitions`, in this loop as well as at the end of a
    // flight, which would invalidate an iteration over the list itself.
    const std::vector<Engine::Ref<MiniGameObjectTransition>> carried = objectTransitions;  // entries leave meanwhile
    for (const Engine::Ref<MiniGameObjectTransition>& entry : carried) {
        MiniGameObjectTransition* marker = entry.Get();
        if (marker == nullptr) continue;
        Engine::GameObject& object = marker->gameObject();
        Engine::GameObject* target = FindTransitionTarget(marker->targetObject, object, sceneObjects);
        object.SetActive(true);
        if (target == nullptr) {
            if (debugLogEvents) {
                Engine::Debug::LogError("Can't find target transition object @ new scene => " + marker->targetObject,
                                        this);
            }
            // Without a target there is no flight to end, so the entry must go now; left in the
            // list, it would keep `LoadGame` waiting.
            RemoveTransition(entry);
            continue;
        }
        target->SetActive(false);
        Info("Playing transition " + object.name + " => " + target->name);
        // The entry stays listed until the flight calls back. That is how `LoadGame` knows that
        // objects are still under way.
        StartRoutine(FlyToTarget(object, *target, marker->transitionTime, marker->transitionDelay,
                                 [self = Engine::Ref<MiniGameManager>(this), entry] {
                                     if (MiniGameManager* manager = self.Get()) manager->RemoveTransition(entry);
                                 }));
    }
}

// Also drops entries whose object is gone. Callers pass a copy, not an element of
// `objectTransitions`, since erasing shifts the elements while the argument is still being
// compared.
void MiniGameManager::RemoveTransition(const Engine::Ref<MiniGameObjectTransition>& transition)
{
    std::erase_if(objectTransitions,
                  [&](const Engine::Ref<MiniGameObjectTransition>& entry) { return entry == transition || !entry; });
}

void MiniGameManager::Attach(MiniGameOld& game)
{
    // A replayed game is already connected; connecting it twice would raise each shared event
    // twice.
    if (attachedGame.Get() == &game) return;
    // An earlier game may still exist, hidden or retained, so its handlers are cut to keep its
    // events from being taken for the current game's.
    for (Engine::Connection& handler : attachedHandlers)
        handler.Disconnect();
    attachedHandlers.clear();
    attachedGame = game;
    attachedHandlers.push_back(
        game.onProgress.Connect(*this, [](const EventContext& context) { State().onGameProgress.Raise(context); }));
    attachedHandlers.push_back(
        game.onComplete.Connect(*this, [this](const EventContext& context) { OnGameComplete(context); }));
    attachedHandlers.push_back(
        game.onFail.Connect(*this, [](const EventContext& context) { State().onGameFail.Raise(context); }));
}

void MiniGameManager::OnGameComplete(const EventContext& context)
{
    // Listeners hear of the completion before `LoadNextGame` moves the stored number and replaces
    // the current metadata.
    State().onGameComplete.Raise(context);
    Info("Game Complete");
    const std::shared_ptr<MetaData> game = State().currentGameMetaData;
    if (game && game->endGameBehaviour == MiniGameGlobal::EndGameBehaviour::AUTO_PROGRESS) {
        Info("Moving to next game");
        LoadNextGame();
    }
}

Engine::Routine MiniGameManager::PrepareGlobalScene(Engine::Ref<MiniGameManager> self)
{
    // Uses the asset enabled for the run, not this manager's `global` field. No asset or an empty
    // path means that no shared scene is loaded.
    const std::shared_ptr<MiniGameGlobal> asset = MiniGameGlobal::instance();
    if (!asset || asset->globalScene.empty()) co_return;
    if (MiniGameManager* manager = self.Get()) manager->Info("Loading Global Scene");
    co_await LoadIntoHolder(asset->globalScene, "Scene-Global", false, nullptr, nullptr);
}

Engine::Routine MiniGameManager::PreloadGame(Engine::Ref<MiniGameManager> self, std::shared_ptr<MetaData> game,
                                             Callback done)
{
    // Listed until the load is over, so that `PreloadGames` does not start the same game twice and
    // `LoadGame` can wait for it.
    if (MiniGameManager* manager = self.Get()) manager->preloading.push_back(game);
    co_await LoadIntoHolder(
        game->scene, {}, true,
        [self] {
            MiniGameManager* manager = self.Get();
            if (manager == nullptr) return;
            const std::shared_ptr<MetaData> left = manager->lastLoadedGame;
            // Runs just before the new scene activates: a previous game with no retention
            // disappears here, while one with any other mode stays visible.
            if (left && left->isPreloaded() && left->sceneRetentionMode == SceneRetentionMode::NONE) Hide(left);
        },
        [game](Engine::GameObject* holder) { game->sceneObject = holder; });
    // Done after a failed load too, where `sceneObject` is null; an entry left behind would keep
    // `LoadGame` waiting for ever.
    if (MiniGameManager* manager = self.Get()) std::erase(manager->preloading, game);
    if (done) done();
}

Engine::Routine MiniGameManager::LoadGame(Engine::Ref<MiniGameManager> self, std::shared_ptr<MetaData> game,
                                          Callback callback)
{
    if (!game->isPreloaded()) {
        MiniGameManager* manager = self.Get();
        // Another routine is already loading this game, so this one waits for its holder instead
        // of making a second one. The wait also ends if the manager is destroyed.
        if (manager != nullptr && manager->IsPreloading(game)) {
            co_await Engine::WaitWhile{[self, game] {
                const MiniGameManager* waiting = self.Get();
                return waiting != nullptr && waiting->IsPreloading(game);
            }};
        } else {
            co_await PreloadGame(self, game, nullptr);
        }
    }
    MiniGameManager* manager = self.Get();
    if (manager == nullptr) co_return;
    Engine::GameObject* holder = game->sceneObject.Get();
    // Both ways of loading above end here when the scene failed. The earlier game is not retired
    // and the callback is not run.
    if (holder == nullptr) {
        Engine::Debug::LogError("MiniGame '" + game->id + "' could not load its scene '" + game->scene + "'", manager);
        co_return;
    }

    holder->SetActive(true);
    // A holder without this component is still shown and still takes its place in the sequence;
    // only the game's own events are skipped.
    MiniGameOld* begun = holder->GetComponentInChildren<MiniGameOld>();
    State().currentGame = begun;
    // The waits below can outlast the game object, so it is held by reference and resolved again
    // before use.
    const Engine::Ref<MiniGameOld> current = begun;
    if (begun != nullptr) {
        begun->onBegin.Raise();
    } else {
        Engine::Debug::LogError("The scene of MiniGame '" + game->id + "' holds no MiniGameOld: its events are skipped",
                                manager);
    }
    const std::shared_ptr<MetaData> last = manager->lastLoadedGame;
    if (IsOtherLoadedGame(last, game) && last->sceneRetentionMode == SceneRetentionMode::NONE) Hide(last);
    manager->StartTransitions(*holder);

    // Waits until every flight has removed its entry. Dead entries are dropped in each round, so a
    // carried object destroyed in mid-flight does not block the sequence; with nothing to carry,
    // no frame is spent.
    while (true) {
        manager = self.Get();
        if (manager == nullptr) co_return;
        std::erase_if(manager->objectTransitions,
                      [](const Engine::Ref<MiniGameObjectTransition>& entry) { return !entry; });
        if (manager->objectTransitions.empty()) break;
        co_await Engine::NextFrame{};
    }

    // Read again after the wait, because `ReloadGames` may have cleared it or another load may
    // have replaced it in the meantime.
    const std::shared_ptr<MetaData> leftLast = manager->lastLoadedGame;
    if (IsOtherLoadedGame(leftLast, game) &&
        (leftLast->sceneRetentionMode == SceneRetentionMode::NONE ||
         leftLast->sceneRetentionMode == SceneRetentionMode::RETAIN_DURING_TRANSITION)) {
        // A game with no retention is already hidden by now, but one that is not preloaded must
        // still have its holder destroyed.
        Retire(leftLast);
    }
    const std::shared_ptr<MetaData> leftBefore = manager->lastLoadedGamePlusOne;
    // Relies on the order of the enumeration: each mode below `RETAIN_PERMAMENT` ends here. If A
    // has `RETAIN_ONE` and the games run A, B, C, then A stays while B runs and is retired once
    // C's transitions are over.
    if (IsOtherLoadedGame(leftBefore, game) && leftBefore->sceneRetentionMode < SceneRetentionMode::RETAIN_PERMAMENT) {
        Retire(leftBefore);
    }
    // The older slot must be filled first, or the game being left would be lost and never retired
    // from it.
    manager->lastLoadedGamePlusOne = manager->lastLoadedGame;
    manager->lastLoadedGame = game;

    // Objects marked in this game's scene are carried into the next one.
    manager->objectTransitions.clear();
    // The holder may have been destroyed during the wait; then nothing is collected for the next
    // game.
    if (Engine::GameObject* shown = game->sceneObject.Get()) {
        for (MiniGameObjectTransition* marker : shown->GetComponentsInChildren<MiniGameObjectTransition>())
            manager->objectTransitions.emplace_back(marker);
    }
    if (!manager->objectTransitions.empty()) {
        manager->Info("MiniGame saved " + std::to_string(manager->objectTransitions.size()) + " transition objects");
    }

    if (MiniGameOld* playing = current.Get()) {
        // Connected before `onTransitionComplete` is raised, so progress or an ending sent in
        // response already reaches the shared events. What a newly attached game sent earlier,
        // such as from `onBegin`, is not forwarded.
        manager->Attach(*playing);
        playing->onTransitionComplete.Raise();
    }
    // Raised even when the holder has no `MiniGameOld`, so a listener must allow for `currentGame`
    // being null.
    State().onGameBegin.Raise();
    if (callback) callback();
}

}  // namespace Game
