#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "game/foundation/minigames/MiniGameGlobal.h"
#include "game/foundation/minigames/MiniGameManager.h"
#include "game/foundation/minigames/MiniGameSelector.h"
#include "tests/support/TestEngine.h"

namespace Game::Testing {

/// The sequencer's own test scenes and configuration: game scenes "Game<id>", each a root "Root<id>" holding an
/// `ExampleMinigame` and a child "Pack" (a counterpart for carried objects), and a manager over them.
class MiniGameScenes {
public:
    using Build = std::function<void(Engine::GameObject& root)>;

    /// Register the scenes "GameA" to "GameD".
    MiniGameScenes();

    /// Register the scene "Game<id>" (again: the new one replaces the old); `build` adds to its root. With `withGame`
    /// false the scene holds no game.
    static void RegisterGameScene(const std::string& id, Build build = {}, bool withGame = true);
    /// Register the scene `name` with one root of that name.
    static void RegisterPlainScene(const std::string& name);

    /// Configure a game `id` on the scene "Game<id>" and, with `inOrder`, put it next in the order.
    std::shared_ptr<MiniGameGlobal::MetaData> AddGame(
        const std::string& id, MiniGameGlobal::SceneRetentionMode mode = MiniGameGlobal::SceneRetentionMode::NONE,
        bool preload = true, bool reload = true, bool inOrder = true);
    /// Create the manager over the configuration, waking in the next frame.
    MiniGameManager& MakeManager(bool debugLogEvents = true);
    /// Step frames until `done` holds; false after 10 s of frames.
    bool RunUntil(const std::function<bool()>& done);
    /// Step until `total` games have begun since the manager was made; false when they did not within 10 s of
    /// frames. A preloaded game begins inside the call that loads it, so tests count begins in all.
    bool RunUntilBegun(int total);
    /// Return the game shown in `game`'s holder, or null.
    static MiniGameOld* GameOf(const MiniGameGlobal::MetaData& game);

    Engine::TestEngine engine;
    std::shared_ptr<MiniGameGlobal> global = std::make_shared<MiniGameGlobal>();
    std::shared_ptr<MiniGameSelector> selector = std::make_shared<MiniGameSelector>();
    int begun = 0;      ///< `onGameBegin` raises so far.
    int completed = 0;  ///< `onGameComplete` raises so far.

private:
    bool counting = false;
};

}  // namespace Game::Testing
