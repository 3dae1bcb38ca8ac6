/*
 * Raises level events in a started studio framework and a cards world that share one engine, then
 * reads the events that reached the recording analytics and the counts kept by the card game
 * manager. A test first stores preferences or flips switches, then calls Build, then completes
 * levels. Level indices start at zero and are reported one higher, so index 6 appears as level 7.
 */
#include "game/cards/rolling/CardGameManager.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "game/cards/levels/LevelProgressionManager.h"
#include "game/foundation/events/GameEvents.h"
#include "tests/game/cards/CardsWorld.h"
#include "tests/game/foundation/StudioFramework.h"

namespace {

using Game::CardGameManager;
using Game::GameEvents;
using Parameters = Halvern::Firebase::AnalyticsParameters;

class LevelAnalytics : public testing::Test {
protected:
    LevelAnalytics()
    {
        EXPECT_TRUE(framework.Start()) << framework.Engine().Log().Dump();
        // The framework has read its own configuration; the cards read the shipped content.
        Engine::Resources::SetContentRoot(shipped);
        world.emplace(framework.Engine());
    }

    // Kept out of the constructor so that a test can store preferences or flip switches before the
    // cards are built.
    void Build() { world->Build(); }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& event : framework.analytics->events)
            names.push_back(event.name);
        return names;
    }

    // Must stay the first member: members initialise in declaration order, so this captures the
    // content root before the framework is constructed or started, and the constructor can put it
    // back.
    const std::filesystem::path shipped = Engine::Resources::ContentRoot();
    GameTests::StudioFramework framework;
    std::optional<GameTests::CardsWorld> world;
};

TEST_F(LevelAnalytics, ReportsEachCompletionWithTheLevelAndItsTwoDigitEvent)
{
    Build();
    GameEvents::SetLevel(6);
    GameEvents::LevelComplete("OpenPack");
    EXPECT_EQ(Names(), (std::vector<std::string>{"level_completed", "level_07_completed"}));
    EXPECT_EQ(framework.analytics->events[0].parameters,
              (Parameters{{"level", std::string("7")}, {"level_type", std::string("OpenPack")}}));
    EXPECT_EQ(CardGameManager::timesPlayed(), 1);
}

TEST_F(LevelAnalytics, SendsOnlyTheGeneralEventFromLevelOneHundred)
{
    Build();
    // Index 99 is level 100, the first number that no longer fits the two-digit event name.
    GameEvents::SetLevel(99);
    GameEvents::LevelComplete("Trading");
    EXPECT_EQ(Names(), std::vector<std::string>{"level_completed"});
}

TEST_F(LevelAnalytics, MarksTheFifthGamePlayed)
{
    // Four stored plays make the next completion the fifth.
    Engine::PlayerPrefs::SetInt(CardGameManager::kTimesPlayedKey, 4);
    Build();
    GameEvents::LevelComplete("Trading");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Played_5_Times", "level_completed", "level_01_completed"}));
    EXPECT_EQ(framework.analytics->events[0].parameters, (Parameters{{"Played_5_Times", std::string("Yes")}}));
    GameEvents::LevelComplete("Trading");
    EXPECT_EQ(CardGameManager::timesPlayed(), 6);
    EXPECT_EQ(Names().size(), 5u);  // no milestone at 6
}

TEST_F(LevelAnalytics, InTheCardSetModeRecountsTheOwnedSetCardsAfterATrade)
{
    world->SetSwitch("uselevelProgressionMode", true);
    Build();
    EXPECT_EQ(CardGameManager::numberOfCardsGot(), 0);
    // The flag is set behind the manager's back: the pack opening leaves the count at 0, and the
    // trade is what brings it to 1.
    Game::LevelProgressionManager::currentLevel()->requiredCards[1].hasCard = true;
    GameEvents::LevelComplete("OpenPack");
    EXPECT_EQ(CardGameManager::numberOfCardsGot(), 0);
    GameEvents::LevelComplete("Trading");
    EXPECT_EQ(CardGameManager::numberOfCardsGot(), 1);
}

}  // namespace
