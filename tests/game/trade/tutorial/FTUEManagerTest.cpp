/*
 * Checks how the first-time tutorial keeps its two pieces of state: a completion flag in the
 * player preferences and a current step held in memory. The flag is read and written through
 * static functions, and the step through a reference that `stage()` returns. The last test reaches
 * both through the `ITutorial` hook. Each test runs its own engine, so stored values and the step
 * do not carry over.
 */
#include "game/trade/tutorial/FTUEManager.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "game/foundation/hooks/ITutorial.h"
#include "game/foundation/hooks/UpwardHook.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::FTUEManager;
using Stage = FTUEManager::FTUEStage;

struct FlagCase {
    const char* name;
    std::optional<int> stored;  // none: the key is missing
    bool complete;
};

class FTUEFlagTest : public testing::TestWithParam<FlagCase> {
protected:
    Engine::TestEngine engine;
};

TEST_P(FTUEFlagTest, IsCompleteExactlyWhenTheStoreHoldsOne)
{
    if (GetParam().stored) Engine::PlayerPrefs::SetInt(FTUEManager::kCompleteKey, *GetParam().stored);
    EXPECT_EQ(FTUEManager::isFTUEComplete(), GetParam().complete);
}

// Two and -1 are here to show that the flag is compared with one; a plain test for non-zero would
// take them as complete.
INSTANTIATE_TEST_SUITE_P(Cases, FTUEFlagTest,
                         testing::Values(FlagCase{"Missing", std::nullopt, false}, FlagCase{"Zero", 0, false},
                                         FlagCase{"One", 1, true}, FlagCase{"Two", 2, false},
                                         FlagCase{"MinusOne", -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FTUEManagerTest, WritingStoresOneOrZero)
{
    Engine::TestEngine engine;
    FTUEManager::SetFTUEComplete(true);
    // The default of -7 is neither stored value, so reading 1 or 0 proves that the key was really
    // written, also when the flag is cleared.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(FTUEManager::kCompleteKey, -7), 1);
    FTUEManager::SetFTUEComplete(false);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(FTUEManager::kCompleteKey, -7), 0);
    EXPECT_FALSE(FTUEManager::isFTUEComplete());
}

TEST(FTUEManagerTest, TheStepLivesInMemoryAndStartsAgainWithEveryRun)
{
    {
        // The inner scope ends the first engine before the next one starts, which is what resets
        // the step.
        Engine::TestEngine engine;
        EXPECT_EQ(FTUEManager::stage(), Stage::PACK_OPENING);
        FTUEManager::stage() = Stage::ACCEPT_OFFER;
        FTUEManager::SetFTUEComplete(true);  // the win does not touch the step
        EXPECT_EQ(FTUEManager::stage(), Stage::ACCEPT_OFFER);
    }
    Engine::TestEngine next;
    EXPECT_EQ(FTUEManager::stage(), Stage::PACK_OPENING);
}

TEST(FTUEManagerTest, TheStageRunnerReachesTheTutorialThroughItsHook)
{
    Engine::TestEngine engine;
    FTUEManager::RegisterHook();
    Game::ITutorial* tutorial = Game::UpwardHook<Game::ITutorial>::Current();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_FALSE(tutorial->isFTUEComplete());
    tutorial->SetIntroStage();
    EXPECT_EQ(FTUEManager::stage(), Stage::INTRO);
    // Written straight to the store, past the manager, to show that the hook reads the current
    // value and not a remembered one.
    Engine::PlayerPrefs::SetInt(FTUEManager::kCompleteKey, 1);
    EXPECT_TRUE(tutorial->isFTUEComplete());
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Warning), 0U) << engine.Log().Dump();
}

}  // namespace
