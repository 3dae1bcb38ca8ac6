/*
 * Checks how a lower library reaches a loading overlay supplied from above: Current() asks an
 * installed finder and gives null when there is none. Both the finder and the "already warned"
 * state last for one engine run.
 */
#include "game/foundation/hooks/UpwardHook.h"

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "game/foundation/hooks/ILoadingOverlay.h"
#include "tests/game/foundation/SceneFlowStubs.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::ILoadingOverlay;
using Game::UpwardHook;

TEST(UpwardHook, UnsetAnswersNoneAndWarnsOncePerEngineRun)
{
    // The second run expects the warning again, which shows that the once-only mark is reset along
    // with the engine.
    for (int run = 0; run < 2; ++run) {
        Engine::TestEngine engine;
        EXPECT_EQ(UpwardHook<ILoadingOverlay>::Current(), nullptr);
        EXPECT_EQ(UpwardHook<ILoadingOverlay>::Current(), nullptr);
        EXPECT_EQ(engine.Log().Messages(Engine::LogType::Warning),
                  std::vector<std::string>{ILoadingOverlay::kUnsetWarning})
            << "run " << run;
    }
}

TEST(UpwardHook, FinderIsForgottenWhenTheEngineShutsDown)
{
    // Declared outside the scope so that it outlives the first engine: the null at the end then
    // comes from the shutdown, not from the stub's own end.
    GameTests::HigherLibrariesStub stub;
    {
        Engine::TestEngine engine;
        stub.Install();
        ASSERT_NE(UpwardHook<ILoadingOverlay>::Current(), nullptr);
        UpwardHook<ILoadingOverlay>::Current()->ShowLoading(true);
        EXPECT_EQ(stub.calls, GameTests::CallLog{"ShowLoading(true)"});
        EXPECT_EQ(engine.Log().Count(Engine::LogType::Warning), 0u);
    }
    Engine::TestEngine engine;
    EXPECT_EQ(UpwardHook<ILoadingOverlay>::Current(), nullptr);
}

}  // namespace
