/*
 * Loads the daily reward table into a manager and checks the result, both for the shipped table
 * and for a path that does not exist. A successful load fills the reward list and the period; a
 * failed one reports an error and leaves the manager as it was.
 */
#include "game/trade/daily/DailyRewardContent.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "game/trade/daily/DailyRewardManager.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::DailyReward;
using Game::DailyRewardManager;
using Type = DailyReward::Type;
using SkinType = Game::SkinManager::Skin::SkinType;

// The manager sits on an inactive object, so what the tests read comes from the load and not from
// its own start-up.
class DailyRewardContentTest : public testing::Test {
protected:
    Engine::TestEngine engine;
    DailyRewardManager& manager = engine.CreateObject("DailyRewardManager", false).AddComponent<DailyRewardManager>();
};

// The period is in seconds: 23 x 3600 = 82800. Because the type is added before the day is
// compared, the days must run from 1 in list order without gaps. Indices 2 and 5 are therefore
// days 3 and 6, the two skin days.
TEST_F(DailyRewardContentTest, TheShippedWeekPaysCoinsSkinsAndCardsIn23HourPeriods)
{
    ASSERT_TRUE(Game::DailyRewardContent::Load(manager)) << engine.Log().Dump();
    EXPECT_EQ(manager.rewardPeriod, 82800);
    std::vector<Type> types;
    for (const DailyReward& reward : manager.rewards) {
        types.push_back(reward.rewardType);
        EXPECT_EQ(reward.day, static_cast<int>(types.size()));
        EXPECT_NE(reward.icon, nullptr) << "day " << reward.day;
    }
    EXPECT_EQ(types, (std::vector<Type>{Type::COINS, Type::COINS, Type::SKIN, Type::COINS, Type::GOLD_CARD, Type::SKIN,
                                        Type::LEGENDARY_CARD}));
    EXPECT_EQ(manager.rewards[2].skinType, SkinType::HAND);
    EXPECT_EQ(manager.rewards[2].skinID, "hand_daily");
    EXPECT_EQ(manager.rewards[5].skinType, SkinType::CARD);
    EXPECT_EQ(manager.rewards[5].skinID, "back_daily");
}

TEST_F(DailyRewardContentTest, AMissingTableIsAnErrorAndChangesNothing)
{
    // A period set beforehand makes an unwanted write visible.
    manager.rewardPeriod = 60;
    EXPECT_FALSE(Game::DailyRewardContent::Load(manager, "Game/Trade/Daily/none"));
    EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Error, "Daily rewards not found: Game/Trade/Daily/none"));
    EXPECT_TRUE(manager.rewards.empty());
    EXPECT_EQ(manager.rewardPeriod, 60);
}

}  // namespace
