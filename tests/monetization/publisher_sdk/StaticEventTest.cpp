/*
 * Checks the event type behind the SDK facade: handlers run in the order they were connected, and
 * a raise works on the list as it stood at its start. The tokens returned by Connect tie the cases
 * together, as removal, clearing and the end of an owner all show up as a token or a handler count
 * that drops. The last case connects, removes and raises from several threads at once.
 */
#include "monetization/publisher_sdk/StaticEvent.h"

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "tests/support/TestEngine.h"

namespace {

using Lx::StaticEvent;
using Strings = std::vector<std::string>;

TEST(StaticEvent, CallsItsHandlersInOrderWithTheArguments)
{
    StaticEvent<const std::string&, int> event;
    Strings calls;
    event.Connect(
        [&calls](const std::string& text, int number) { calls.push_back("a " + text + std::to_string(number)); });
    event.Connect(
        [&calls](const std::string& text, int number) { calls.push_back("b " + text + std::to_string(number)); });
    event.Raise("x", 1);
    // The call operator raises just as Raise does, so the second pair of lines follows the same
    // order.
    event("y", 2);
    EXPECT_EQ(calls, (Strings{"a x1", "b x1", "a y2", "b y2"}));
}

TEST(StaticEvent, ARaiseRunsOverTheListAsItWasWhenItBegan)
{
    StaticEvent<> event;
    Strings calls;
    Engine::Connection second;
    event.Connect([&] {
        calls.push_back("first");
        event.Connect([&calls] { calls.push_back("added"); });  // waits for the next raise
        second.Disconnect();                                    // its turn has not come: skipped
    });
    // The first handler captures this token by reference, so it sees the value assigned here by
    // the time the raise runs.
    second = event.Connect([&calls] { calls.push_back("second"); });
    event.Raise();
    EXPECT_EQ(calls, (Strings{"first"}));
    calls.clear();
    // The first handler connects one more "added" during this raise too. That one waits again, so
    // a single "added" is seen.
    event.Raise();
    EXPECT_EQ(calls, (Strings{"first", "added"}));
}

TEST(StaticEvent, RemovesByTokenOnce)
{
    StaticEvent<> event;
    int calls = 0;
    Engine::Connection token = event.Connect([&calls] { ++calls; });
    // A copied token stands for the same subscription, so removing through one disconnects both
    // and a second removal returns false.
    Engine::Connection copy = token;
    EXPECT_TRUE(event.Contains(token));
    EXPECT_TRUE(event.Remove(token));
    EXPECT_FALSE(token.IsConnected());
    EXPECT_FALSE(copy.IsConnected());
    EXPECT_FALSE(event.Remove(copy));
    EXPECT_FALSE(event.Contains(copy));
    event.Raise();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(event.HandlerCount(), 0u);
}

TEST(StaticEvent, ATokenOfAnotherEventRemovesNothingHere)
{
    StaticEvent<> event;
    StaticEvent<> other;
    int calls = 0;
    event.Connect([&calls] { ++calls; });
    Engine::Connection foreign = other.Connect([] {});
    // A token counts only for the event that issued it; the local handler must survive this call.
    EXPECT_FALSE(event.Remove(foreign));
    event.Raise();
    EXPECT_EQ(calls, 1);
}

TEST(StaticEvent, AHandlerBoundToAnObjectOrALifetimeEndsWithIt)
{
    Engine::TestEngine engine;
    StaticEvent<> event;
    Strings calls;
    Engine::GameObject& owner = engine.CreateObject("Owner");
    event.Connect(owner, [&calls] { calls.push_back("object"); });
    auto lifetime = std::make_unique<Engine::Lifetime>();
    event.Connect(*lifetime, [&calls] { calls.push_back("lifetime"); });
    event.Raise();
    Engine::Destroy(owner);
    // The frame lets the destruction of the owner take effect before the second raise.
    engine.StepFrames(1);
    lifetime.reset();
    event.Raise();
    EXPECT_EQ(calls, (Strings{"object", "lifetime"}));
    EXPECT_EQ(event.HandlerCount(), 0u);
}

TEST(StaticEvent, AThrowingHandlerStopsTheRaiseAndReachesTheRaiser)
{
    StaticEvent<> event;
    int after = 0;
    event.Connect([] { throw std::runtime_error("handler failed"); });
    event.Connect([&after] { ++after; });
    // The exception passes through Raise to its caller, and the handlers after the throwing one
    // are not run.
    EXPECT_THROW(event.Raise(), std::runtime_error);
    EXPECT_EQ(after, 0);
}

TEST(StaticEvent, ClearDisconnectsEveryToken)
{
    StaticEvent<> event;
    Engine::Connection token = event.Connect([] {});
    event.Clear();
    EXPECT_FALSE(token.IsConnected());
    EXPECT_TRUE(event.IsEmpty());
}

// Subscriptions from several threads at once while the main thread raises: none is lost and none is left over.
TEST(StaticEvent, SubscribingAndRemovingFromManyThreadsLosesNothing)
{
    constexpr int kThreads = 4;
    constexpr int kPerThread = 200;
    StaticEvent<> event;
    std::atomic<bool> stop{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&] {
            for (int i = 0; i < kPerThread; ++i) {
                // Each round connects two handlers and removes one, so 200 rounds in 4 threads
                // leave 800.
                Engine::Connection removed = event.Connect([] {});
                event.Connect([] {});
                EXPECT_TRUE(event.Remove(removed));
            }
        });
    }
    std::thread raiser([&] {
        while (!stop.load())
            event.Raise();
    });
    // The workers are joined before the stop flag is set, so raises go on during all their
    // changes.
    for (std::thread& worker : workers)
        worker.join();
    stop.store(true);
    raiser.join();
    EXPECT_EQ(event.HandlerCount(), static_cast<std::size_t>(kThreads * kPerThread));
}

}  // namespace
