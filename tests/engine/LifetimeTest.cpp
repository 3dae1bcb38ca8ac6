#include "engine/Lifetime.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::Lifetime;
using Engine::LifeToken;

// A plain object with callbacks into itself, freed on its own: under the asan preset a late call also shows as a
// use after free.
struct Listener {
    explicit Listener(std::vector<int>& heard) : heard(heard) {}
    void Hear(int n) const { heard.push_back(n); }

    std::vector<int>& heard;
    Lifetime lifetime;
};

TEST(LifetimeTest, GuardedCallRunsOnlyWhileTheLifetimeLasts)
{
    std::vector<int> heard;
    auto listener = std::make_unique<Listener>(heard);
    const LifeToken token = listener->lifetime.Watch();
    const std::function<void(int)> hear =
        listener->lifetime.Guard([reached = listener.get()](int n) { reached->Hear(n); });
    hear(1);
    EXPECT_TRUE(token.IsAlive());

    listener.reset();
    hear(2);
    EXPECT_EQ(heard, std::vector<int>{1});
    EXPECT_FALSE(token.IsAlive());
    EXPECT_FALSE(LifeToken().IsAlive());  // a token that watches nothing
}

TEST(LifetimeTest, TokenReadsAnEngineObjectsLife)
{
    Engine::TestEngine engine;
    Engine::GameObject& object = engine.CreateObject("Watched");
    const LifeToken token(object.Life());
    Engine::Destroy(object);
    EXPECT_TRUE(token.IsAlive());  // a pending destroy still counts as alive
    engine.Step();
    EXPECT_FALSE(token.IsAlive());
}

struct PostCase {
    const char* name;
    bool endsBeforeTheFrame;
    std::vector<int> heard;
};

class PostedFromAWorker : public testing::TestWithParam<PostCase> {};

// The path of an SDK callback: a worker posts the guarded call to the main thread, which checks the lifetime there.
TEST_P(PostedFromAWorker, RunsOnTheMainThreadOnlyWhileTheTargetLives)
{
    Engine::TestEngine engine;
    std::vector<int> heard;
    auto listener = std::make_unique<Listener>(heard);
    auto deliver = listener->lifetime.Guard([reached = listener.get()](int n) { reached->Hear(n); });
    std::thread worker([deliver] { Engine::Post([deliver] { deliver(7); }); });
    worker.join();
    if (GetParam().endsBeforeTheFrame) listener.reset();
    engine.Step();
    EXPECT_EQ(heard, GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(Table, PostedFromAWorker,
                         testing::Values(PostCase{"TargetLives", false, {7}}, PostCase{"TargetGone", true, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Under the tsan preset this shows a race between the worker's read of the flag and the end of the lifetime.
TEST(LifetimeTest, TokenReadOnAWorkerWhileTheMainThreadEndsTheLifetime)
{
    constexpr int kRounds = 2000;
    for (int round = 0; round < kRounds; ++round) {
        std::optional<Lifetime> lifetime(std::in_place);
        const LifeToken token = lifetime->Watch();
        std::atomic<bool> sawAlive{false};
        bool aliveAfterGone = false;
        std::thread worker([&] {
            bool gone = false;
            while (!gone) {
                const bool alive = token.IsAlive();
                if (alive) sawAlive.store(true);
                gone = !alive;
            }
            aliveAfterGone = token.IsAlive();  // once gone, it stays gone
        });
        while (!sawAlive.load()) {
        }
        lifetime.reset();
        worker.join();
        ASSERT_FALSE(aliveAfterGone) << "round " << round;
        ASSERT_FALSE(token.IsAlive()) << "round " << round;
    }
}

}  // namespace
