#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Connection.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/foundation/minigames/MiniGameGlobal.h"
#include "game/foundation/minigames/MiniGameObjectTransition.h"
#include "game/foundation/minigames/MiniGameOld.h"
#include "game/foundation/minigames/MiniGameSelector.h"

namespace Game {

// The mini-game sequencer
// =======================
//
// Plays a list of mini-games, each in a scene of its own, in the order of a `MiniGameSelector`. A game's scene is
// loaded additively; everything in it moves under a holder object of the active scene, "Scene-<scene name>", and
// the emptied scene is unloaded, so that switching games is a matter of showing, hiding or destroying holders. The
// player's place in the order is the preference "MiniGame.CurrentGameNumber" (-1 after a game loaded by an id
// outside the order); a number outside the order is read as 0, with a warning.
//
// Loading a game: preload it when needed (a held additive load that, on reaching 0.9, hides the previous game's
// holder when its retention mode is `NONE`), show its holder, begin its game, fly the carried objects onto their
// counterparts (`FlyToTarget`) and wait for them, hide or destroy the holders of the two games before by their
// retention modes, collect the markers of the new game for the next one, then attach the manager to the new
// game's progress, completion and failure and raise `onGameBegin`. A completion raises `onGameComplete` and, when
// the game's configuration says `AUTO_PROGRESS`, loads the next game; after the last one the list is reloaded and
// play wraps to the first. The manager is attached to one game at a time, so one completion advances once.
//
// With `debugLogEvents` set, the information lines and the missing-target error are logged; the errors for an
// unknown progress type, a duplicate configuration asset, an unknown game id and a game scene without a game are
// always logged.
//
// No scene of the program holds a manager; callers reach one through `instance` and check it. Routines run on the
// manager's object. Main thread.

/// Loads, shows and retires mini-game scenes in order, carrying marked objects from one game to the next.
class MiniGameManager final : public Engine::Behaviour {
public:
    using MetaData = MiniGameGlobal::MetaData;
    using EventContext = MiniGameOld::EventContext;
    /// What a load runs when it is done; may be empty.
    using Callback = std::function<void()>;

    static constexpr const char* kGameNumberKey = "MiniGame.CurrentGameNumber";  ///< Preference of `gameNumber`.

    /// The manager while its object lives.
    static inline Engine::InstanceSlot<MiniGameManager> instance;

    /// Return the game being played, or null.
    [[nodiscard]] static MiniGameOld* currentGame();
    /// Return the configuration of the game being played, or null.
    [[nodiscard]] static std::shared_ptr<MetaData> currentGameMetaData();
    /// Raised when a loaded game has begun, after its carried objects landed.
    [[nodiscard]] static Engine::Event<>& onGameBegin();
    /// Raised with each progress of the current game.
    [[nodiscard]] static Engine::Event<const EventContext&>& onGameProgress();
    /// Raised when the current game completes.
    [[nodiscard]] static Engine::Event<const EventContext&>& onGameComplete();
    /// Raised when the current game fails.
    [[nodiscard]] static Engine::Event<const EventContext&>& onGameFail();

    bool debugLogEvents = false;                 ///< Log the information lines and the missing-target error.
    std::shared_ptr<MiniGameGlobal> global;      ///< The games; set by the scene builder.
    std::shared_ptr<MiniGameSelector> selector;  ///< The order; set by the scene builder.
    std::vector<Engine::Ref<MiniGameObjectTransition>> objectTransitions;  ///< Carried into the next game.
    std::shared_ptr<MetaData> lastLoadedGame;         ///< The game before the current one (the current once loaded).
    std::shared_ptr<MetaData> lastLoadedGamePlusOne;  ///< The game before that.

    /// Return the place in the order: the preference "MiniGame.CurrentGameNumber", 0 at first.
    [[nodiscard]] int gameNumber() const;
    /// Store the place in the order.
    void SetGameNumber(int number);
    /// Return the id at the current place in the order (the first game's for a place outside it, with a warning;
    /// empty for an empty order).
    [[nodiscard]] std::string gameID() const;

    /// Load the game at the current place in the order.
    void LoadMiniGame(Callback callback = {});
    /// Load the configured game with this id. An id that names no game is logged and loads nothing (`callback`
    /// does not run).
    void LoadMiniGame(const std::string& id, Callback callback = {});
    /// Make `game` current, set the place to its first position in the order (-1 when absent) and load it.
    void LoadMiniGame(const std::shared_ptr<MetaData>& game, Callback callback = {});
    /// Move to the next place and load it; past the end go back to 0, reload the list and load the first game.
    void LoadNextGame(Callback callback = {});
    /// Forget the carried objects and the previous games, destroy the holders of the games with `reloadScene`,
    /// then preload.
    void ReloadGames(Callback callback = {});
    /// Load every game with `preloadScene` that is not loaded, side by side, leaving their holders hidden; run
    /// `callback` once all are done (at once, inside the call, when there is none).
    void PreloadGames(Callback callback = {});
    /// Destroy the holder of every loaded game.
    void UnloadGames();
    /// Mark `object` to be carried onto `targetObject` when the next game loads, flying for `time` game seconds
    /// after `delay` real seconds, and return the marker.
    MiniGameObjectTransition& RegisterTransitionObject(Engine::GameObject& object, const std::string& targetObject,
                                                       float time, float delay);

protected:
    /// Publish the instance; without `global` or `selector` report the wiring fault and disable.
    void Awake() override;
    /// Prepare the shared scene, preload the games and, once they are in, load the game to start at.
    void Start() override;

private:
    void Info(const std::string& message) const;
    void PostStart();
    // Return the index into the order of `number` (0 with a warning when outside it), or -1 for an empty order.
    [[nodiscard]] int OrderIndex(int number) const;
    [[nodiscard]] bool IsPreloading(const std::shared_ptr<MetaData>& game) const;
    // Hide or destroy a left game's holder by its `preloadScene`.
    static void Retire(const std::shared_ptr<MetaData>& game);
    void StartTransitions(Engine::GameObject& holder);
    void RemoveTransition(const Engine::Ref<MiniGameObjectTransition>& transition);
    void Attach(MiniGameOld& game);
    void OnGameComplete(const EventContext& context);

    static Engine::Routine PrepareGlobalScene(Engine::Ref<MiniGameManager> self);
    static Engine::Routine PreloadGame(Engine::Ref<MiniGameManager> self, std::shared_ptr<MetaData> game,
                                       Callback done);
    static Engine::Routine LoadGame(Engine::Ref<MiniGameManager> self, std::shared_ptr<MetaData> game,
                                    Callback callback);

    std::vector<std::shared_ptr<MetaData>> preloading;  // games whose scene load is under way
    Engine::Ref<MiniGameOld> attachedGame;              // the game the handlers below are on
    std::vector<Engine::Connection> attachedHandlers;
};

}  // namespace Game
