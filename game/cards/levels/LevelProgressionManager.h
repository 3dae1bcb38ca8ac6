#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/InstanceSlot.h"
#include "game/foundation/events/MulticastEvent.h"

namespace Game {

class CardMetaData;

// Card-set progression
// ====================
//
// In the card-set mode (remote "uselevelProgressionMode" on) the game is a sequence of card sets, called levels.
// Each level names a few required cards, each in a variant (shiny or not, first edition or not); the player
// completes it by obtaining all of them, sells the set on the set screen and moves on. The last level is a
// sentinel the set screen never shows, so the index never runs past the list.
//
// Preferences: "currentlevel" (the index, read clamped into the list with a warning), "levelProgression.firstTime"
// (1 once the one-time skip has run) and "Level.<levelID>" (one level's JSON). A level is stored whenever one of
// its flags changes, and every level again at quit, so a process killed in the background keeps its progress.
// A stored level that does not parse is logged; that level keeps its scene values and the others still load.

/// Holds the card-set levels and the player's progress through them. A scene singleton of the persistent game
/// scene, started before `CardGameManager`. Main thread.
class LevelProgressionManager final : public Engine::Behaviour {
public:
    /// One required card of a level.
    struct RequiredCard {
        std::shared_ptr<CardMetaData> requiredCard;  ///< The design; stored by name, never read back.
        bool shiny = false;
        bool firstEdition = false;
        bool hasCard = false;           ///< The player has filled this slot.
        bool enemyOfferedCard = false;  ///< The trade opponent has offered this card once.
    };

    /// One card set.
    struct Level {
        std::string levelID;                      ///< Key of the level's stored JSON.
        std::vector<RequiredCard> requiredCards;  ///< The set.
        int sellPrice = 0;                        ///< Coins paid when the completed set is sold.
        bool packPurchased = false;               ///< The set has been sold.

        /// Store the level's JSON under "Level." + `levelID`.
        void Save() const;
        /// Read "Level." + `levelID`: copy `shiny`, `firstEdition` and `hasCard` position for position as far as
        /// both lists reach, then `packPurchased`. An empty text changes nothing; one that does not parse is logged
        /// and changes nothing.
        void Load();
    };

    static constexpr const char* kCurrentLevelKey = "currentlevel";
    static constexpr const char* kFirstTimeKey = "levelProgression.firstTime";
    static constexpr const char* kLevelKeyPrefix = "Level.";

    // Scene fields the game does not read.
    std::shared_ptr<CardMetaData> cardToCheck;
    bool isShiny = false;
    bool isFirstEd = false;
    std::vector<int> levelCardAppears;
    int numberOfCards = 0;

    std::vector<Level> levels;  ///< The levels (scene data), the sentinel last.

    /// The manager of the persistent game scene, or none.
    static inline Engine::InstanceSlot<LevelProgressionManager> instance;
    /// Raised when a player card fills a required slot.
    [[nodiscard]] static MulticastEvent<>& onRequiredCardCollected();

    /// Return the current level index: "currentlevel", clamped into [0, levels - 1] with a warning when it is
    /// outside (0 without a manager or levels).
    [[nodiscard]] static int currentLevelIndex();
    /// Store the current level index.
    static void SetCurrentLevelIndex(int value);
    /// Return the current level, or null without a manager or levels.
    [[nodiscard]] static Level* currentLevel();
    /// Return whether every required card of the current level is filled (true for an empty set or no level).
    [[nodiscard]] static bool isSetComplete();
    /// Return the number of filled required cards of the current level.
    [[nodiscard]] static int requiredCardsCollected();
    /// Return the filled share of the current level's required cards, in float; 0 for an empty set.
    [[nodiscard]] static float currentLevelProgress();
    /// Go to the next level when the set is complete and the current one is not the last; else nothing.
    static void GoToNextLevel();

    /// Return whether the one-time skip has run ("levelProgression.firstTime" is 1).
    [[nodiscard]] bool isFirstPlayLevels() const;
    /// Store "levelProgression.firstTime" as 1 or 0.
    void SetIsFirstPlayLevels(bool value);
    /// Fill the slots of each level the collection already completes and move past it; the last level is never
    /// left. A level whose slots changed is stored.
    void SkipToFirstAvailableLevel();

protected:
    /// Publish the instance and load every level.
    void Awake() override;
    /// In the card-set mode, run the one-time skip once per install.
    void Start() override;
    /// Store every level.
    void OnApplicationQuit() override;
};

}  // namespace Game
