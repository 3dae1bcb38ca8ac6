/*
 * Checks that rewarded actions reported through the hook reach QuillonManager's static count, and
 * that the count does not outlive the engine it was made in.
 */
#include "game/trade/platform/QuillonManager.h"

#include <gtest/gtest.h>

#include "game/cards/hooks/IRewardedActions.h"
#include "game/foundation/hooks/UpwardHook.h"
#include "tests/support/TestEngine.h"

namespace {

TEST(QuillonManager, CountsTheActionsTheCardsReportThroughTheirHook)
{
    {
        Engine::TestEngine engine;
        Game::QuillonManager::RegisterHook();
        Game::IRewardedActions* rewards = Game::UpwardHook<Game::IRewardedActions>::Current();
        ASSERT_NE(rewards, nullptr);
        rewards->OnDidRewardedAction();
        rewards->OnDidRewardedAction();
        EXPECT_EQ(Game::QuillonManager::rewardedActions(), 2);
    }
    // The inner block has destroyed the first engine by now, so the count of 2 must not carry
    // over.
    Engine::TestEngine next;
    EXPECT_EQ(Game::QuillonManager::rewardedActions(), 0);  // a new run starts afresh
}

}  // namespace
