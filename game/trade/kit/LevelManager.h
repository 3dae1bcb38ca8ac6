#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/foundation/launch/SceneReference.h"

namespace Game {

// The idle-progression kit
// ========================
//
// A small kit for idle-game progression that the card game's own flow does not call: a level counter with prestige
// and additive level scenes (`LevelManager`), levelled upgrades bought with money (`Upgrade`, `UpgradeManager`,
// `UIUpgrade`), and time-limited boosts kept across runs (`TimedUpgrades`, `TimedUpgradeManager`,
// `UITimedUpgrade`). Its components act when their scene objects are created, start or are enabled, and through
// bindings of their scene; no scene of the game holds one. The one value other code reads is `LevelManager::level`,
// which the trade battle compares with a remote threshold.
//
// Preferences: "level" (1-based, default 1; distinct from the event hub's "Level"), "prestige" (default 1),
// "upgrade." + id, "bubble." + id + ".affordable" and "TimedUpgrades".

/// The level counter of the kit, with prestige, and the loader of the level scenes: one level scene is loaded
/// beside the others at a time, each load first unloading the previous one. Main thread.
class LevelManager final : public Engine::Behaviour {
public:
    /// One level: its scene and the values a level carries for its scene (carried, not read).
    struct Level {
        SceneReference scene;  ///< The level scene, loaded additively.
        double cost = 100;
        double baseIncome = 50;
        std::string name;
    };

    /// Preference of the current level: integer, 1-based.
    static constexpr const char* kLevelKey = "level";
    /// The level before anything was stored.
    static constexpr int kDefaultLevel = 1;
    /// Preference of the prestige count.
    static constexpr const char* kPrestigeKey = "prestige";
    /// The prestige count before anything was stored.
    static constexpr int kDefaultPrestige = 1;
    /// Logged by `LoadCurrentLevel` when there is no level to load.
    static constexpr const char* kNoLevels = "LevelManager: there are no levels to load";

    /// The level manager while its object lives; set when it is created.
    static inline Engine::InstanceSlot<LevelManager> instance;

    std::vector<Level> levels;     ///< The levels in play order; scene data.
    double prestigeCost = 100000;  ///< The cost of the first prestige; later ones cost this times the count.
    Level vipLevel;                ///< The level `LoadVIPLevel` loads.
    std::string lastLoadedScene;   ///< Path of the level scene loaded last; empty at first.

    /// Return whether the level loaded last (or being loaded) is the VIP level; false at the start of a run.
    [[nodiscard]] static bool& isVIPLevel();
    /// Return the current level: "level", 1 when it is missing.
    [[nodiscard]] static int level();
    /// Store the current level.
    static void SetLevel(int value);
    /// Return the prestige count: "prestige", 1 when it is missing.
    [[nodiscard]] static int prestige();
    /// Store the prestige count.
    static void SetPrestige(int value);
    /// Return 2 to the power (`prestige` - 1).
    [[nodiscard]] static double prestigeMultiplier();
    /// Return 2 to the power `prestige`.
    [[nodiscard]] static double nextPrestigeMultiplier();

    /// Return `prestigeCost` x `prestige`.
    [[nodiscard]] double nextPrestigeCost() const;
    /// Return `vipLevel` while `isVIPLevel`, else the level at (`level` - 1) modulo the number of levels (a
    /// positive modulo, so level 0 is the last entry); none when there are no levels.
    [[nodiscard]] std::optional<Level> currentLevel() const;
    /// Return the level at `level` modulo the number of levels; none when there are no levels.
    [[nodiscard]] std::optional<Level> nextLevel() const;
    /// Return whether `level` is below the number of levels.
    [[nodiscard]] bool nextLevelExists() const;

    /// Clear `isVIPLevel` and load the current level's scene in place of the last one, then run `callback` once.
    /// With no levels it logs `kNoLevels` and loads nothing.
    void LoadCurrentLevel(std::function<void()> callback = {});
    /// Set `isVIPLevel` and load the VIP level's scene in place of the last one, then run `callback` once.
    void LoadVIPLevel(std::function<void()> callback = {});

protected:
    /// Publish the instance.
    void Awake() override;

private:
    // Index of the level (`level` + offset - 1) in a list of `count` levels, by a positive modulo; count > 0.
    [[nodiscard]] static std::size_t LevelIndex(std::int64_t offset, std::size_t count);
    void Load(std::string scenePath, std::function<void()> callback);
    static Engine::Routine LoadLevelScene(Engine::Ref<LevelManager> self, Engine::RoutineHandle previous,
                                          std::string scenePath, std::function<void()> callback);

    Engine::RoutineHandle loading;  // the latest load; the next one waits for it, so loads never overlap
};

}  // namespace Game
