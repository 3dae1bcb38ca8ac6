#include "game/trade/kit/LevelManager.h"

#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "tests/support/TestEngine.h"

namespace {

TEST(LevelManager, TheLevelIsOneUntilStoredUnderItsOwnKey)
{
    Engine::TestEngine engine;
    EXPECT_EQ(Game::LevelManager::level(), 1);
    Engine::PlayerPrefs::SetInt("Level", 7);  // the event hub's level, another counter
    EXPECT_EQ(Game::LevelManager::level(), 1);
    Engine::PlayerPrefs::SetInt("level", 4);
    EXPECT_EQ(Game::LevelManager::level(), 4);
}

}  // namespace
