#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Game {

/// The configuration asset of the mini-game sequencer, one per application: the games with their scenes and their
/// loading and retention rules, the scene shared by all of them, and where a new run starts. Authored data; the
/// program only reads it. Main thread.
class MiniGameGlobal {
public:
    /// Where a new run starts in the order.
    enum class ProgressType {
        ALWAYS_START_AT_1 = 0,  ///< At the first game.
        KEEP_GAME_ID = 1,       ///< At the stored place ("MiniGame.CurrentGameNumber").
    };
    /// How long a game's holder stays visible after the next game starts.
    enum class SceneRetentionMode {
        NONE = 0,                      ///< Hidden as soon as the next game's scene activates or the next game shows.
        RETAIN_DURING_TRANSITION = 1,  ///< Visible while the carried objects fly, then hidden or destroyed.
        RETAIN_ONE = 2,                ///< Visible while the next game runs; gone once the one after it has arrived.
        RETAIN_PERMAMENT = 3,          ///< Never hidden or destroyed by the sequencer.
    };
    /// What a completed game leads to.
    enum class EndGameBehaviour {
        AUTO_PROGRESS = 0,  ///< The next game loads.
        WAIT = 1,           ///< Nothing more happens.
    };

    /// One game of the sequence.
    struct MetaData {
        std::string id;            ///< Matched by the order and by callers.
        std::string scene;         ///< Path (or name) of the scene that holds the game.
        bool preloadScene = true;  ///< Load at start and at every reload; when left, hide the holder, never destroy.
        bool reloadScene = true;   ///< Destroy the holder at every reload of the list (when the order wraps).
        SceneRetentionMode sceneRetentionMode = SceneRetentionMode::NONE;     ///< See `SceneRetentionMode`.
        EndGameBehaviour endGameBehaviour = EndGameBehaviour::AUTO_PROGRESS;  ///< On completion.
        std::string name;                                                     ///< Display text.
        std::string description;                                              ///< Display text.
        Engine::Ref<Engine::GameObject> sceneObject;  ///< The holder at run time, "Scene-<scene name>".

        /// Return whether the game is loaded: its holder exists.
        [[nodiscard]] bool isPreloaded() const { return static_cast<bool>(sceneObject); }
    };

    std::string globalScene;                                 ///< Path of the scene every game shares; empty for none.
    std::vector<std::shared_ptr<MetaData>> list;             ///< The games.
    ProgressType progressType = ProgressType::KEEP_GAME_ID;  ///< Where a new run starts.

    /// Return the asset enabled first in this run, or null.
    [[nodiscard]] static std::shared_ptr<MiniGameGlobal> instance();
    /// The asset is enabled (loaded): it becomes `instance` when there is none; a second one logs the error "There
    /// is more than one MiniGameList in the project!" and the first stays.
    static void OnEnable(const std::shared_ptr<MiniGameGlobal>& asset);
};

/// The name of a progress type for messages: its own name, or its number for a value outside the enumeration.
[[nodiscard]] std::string ToString(MiniGameGlobal::ProgressType type);

}  // namespace Game
