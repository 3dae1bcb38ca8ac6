/*
 * Checks the event type: who is called by a raise, in which order, and how a handler stops being
 * called. Handlers are plain callables, delegates that can be removed by identity, or callables
 * bound to an engine object or a Lifetime. Most tests append to a local list or counter from the
 * handlers and compare it after the raises. The parameterised test runs one scenario for each way
 * a target can end, and the last test disconnects on another thread while the main thread raises.
 */
#include "engine/Event.h"

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Lifetime.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::Connection;
using Engine::Event;

struct Hub {
    static inline Event<int> changed;  // events also serve as static members
};

TEST(EventTest, HandlersRunInSubscriptionOrderWithTheArguments)
{
    Event<int, const std::string&> event;
    std::vector<std::string> calls;
    event.Connect([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
    event.Connect([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
    event.Raise(1, "x");
    // The call operator is another way to raise and must reach the same handlers in the same
    // order.
    event(2, "y");
    EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x", "a2y", "b2y"}));
}

TEST(EventTest, RaiseWorksOnASnapshot)
{
    Event<> event;
    std::vector<std::string> calls;
    // Declared ahead of its connection because the first handler refers to it; it is filled in
    // before the first raise.
    Connection second;
    event.Connect([&] {
        calls.push_back("first");
        event.Connect([&] { calls.push_back("added"); });  // waits for the next raise
        second.Disconnect();                               // removed before its turn: skipped
    });
    second = event.Connect([&] { calls.push_back("second"); });
    event.Connect([&] { calls.push_back("third"); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();
    // The first handler runs again, so it disconnects second once more, which has no effect, and
    // adds another "added" handler. That one waits too, so "added" appears once here and not
    // twice.
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "added"}));
}

TEST(EventTest, HandlerMayDisconnectItselfDuringTheRaise)
{
    Event<> event;
    int calls = 0;
    // Must exist before the handler that captures it, and is assigned before any raise can run
    // that handler.
    Connection self;
    self = event.Connect([&] {
        ++calls;
        self.Disconnect();
    });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(self.IsConnected());
}

// Remove takes off one registration per call and reports whether it found one. With add registered
// twice, the first raise makes total 2; after one removal the next raise adds 1, giving 3; the
// second removal leaves none.
TEST(EventTest, DelegatesHaveIdentity)
{
    Event<int> event;
    int total = 0;
    auto add = Engine::MakeDelegate<int>([&](int n) { total += n; });
    auto other = Engine::MakeDelegate<int>([&](int n) { total += 100 * n; });
    event.Add(add);
    event.Add(add);  // twice: called twice
    EXPECT_TRUE(event.Contains(add));
    EXPECT_FALSE(event.Contains(other));
    event.Raise(1);
    EXPECT_EQ(total, 2);
    EXPECT_TRUE(event.Remove(add));
    EXPECT_FALSE(event.Remove(other));
    event.Raise(1);
    EXPECT_EQ(total, 3);
    EXPECT_TRUE(event.Remove(add));
    EXPECT_FALSE(event.Contains(add));
}

TEST(EventTest, ClearReplaceAllAndDefaultHandler)
{
    std::vector<std::string> calls;
    Event<> event([&] { calls.push_back("default"); });
    event.Connect([&] { calls.push_back("mine"); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"default", "mine"}));
    calls.clear();
    // Drops both the default handler and the added one, then connects the new handler and returns
    // its connection.
    Connection only = event.ReplaceAll([&] { calls.push_back("only"); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"only"}));
    EXPECT_TRUE(event.Contains(only));
    event.Clear();
    EXPECT_TRUE(event.IsEmpty());
    EXPECT_FALSE(only.IsConnected());
}

// The exception leaves Raise and reaches its caller, so handlers later in the order are not run
// for that raise.
TEST(EventTest, ThrowingHandlerStopsTheRaise)
{
    Event<> event;
    bool reached = false;
    event.Connect([] { throw std::runtime_error("stop"); });
    event.Connect([&] { reached = true; });
    EXPECT_THROW(event.Raise(), std::runtime_error);
    EXPECT_FALSE(reached);
}

TEST(EventTest, OwnerBoundHandlerGoesAwayWithItsOwner)
{
    Engine::TestEngine engine;
    auto& owner = engine.CreateObject("Owner");
    int calls = 0;
    // The event is static and outlives this test while the handler refers to a local, so the
    // handler has to be gone when the owner is.
    Connection connection = Hub::changed.Connect(owner, [&](int) { ++calls; });
    Hub::changed.Raise(1);
    Engine::Destroy(owner);
    EXPECT_TRUE(connection.IsConnected());  // destroyed at the end of the frame
    // Finishes the frame, which carries out the destroy requested above and takes the handler off.
    engine.Step();
    Hub::changed.Raise(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Hub::changed.Contains(connection));
    EXPECT_TRUE(Hub::changed.IsEmpty());
}

TEST(EventTest, ScopedConnectionDisconnectsAtScopeEnd)
{
    Event<> event;
    int calls = 0;
    {
        // The connection is held by a scope-bound object here, so leaving the block is what
        // disconnects the handler; the raise after it must not count.
        Engine::ScopedConnection scoped = event.Connect([&] { ++calls; });
        event.Raise();
    }
    event.Raise();
    EXPECT_EQ(calls, 1);
}

// The three ways a handler's target ends, each between raises and from an earlier handler of a raise in progress.
enum class TargetEnd { EngineObjectDestroyed, LifetimeGone, ConnectionDropped };

struct TargetEndCase {
    const char* name;
    TargetEnd end;
    bool duringRaise;
};

// A plain object that hears the event through `this` and is freed when its target ends, so under the asan preset
// a late call also shows as a use after free.
struct Listener {
    explicit Listener(std::vector<std::string>& calls) : calls(calls) {}
    void Hear() const { calls.push_back("bound"); }

    std::vector<std::string>& calls;
    // Declared last and so destroyed first: it ends before the rest of the Listener is torn down.
    Engine::Lifetime lifetime;
};

// ConnectBound and EndTarget switch on the same parameter and must agree on what the handler is
// tied to. Member order matters: owner is created from engine, and listener takes a reference to
// calls, so each must follow what it uses.
class BoundHandlerTest : public testing::TestWithParam<TargetEndCase> {
protected:
    Connection ConnectBound()
    {
        switch (GetParam().end) {
            case TargetEnd::EngineObjectDestroyed:
                return event.Connect(owner, [this, object = &owner] {
                    if (object->name == "Owner") calls.push_back("bound");  // reads the owner
                });
            case TargetEnd::LifetimeGone:
                return event.Connect(listener->lifetime, [heard = listener.get()] { heard->Hear(); });
            case TargetEnd::ConnectionDropped:
                // This handler is tied to nothing but its connection, so it is connected by the
                // plain call below.
                break;
        }
        return event.Connect([heard = listener.get()] { heard->Hear(); });
    }
    void EndTarget()
    {
        switch (GetParam().end) {
            case TargetEnd::EngineObjectDestroyed:
                if (GetParam().duringRaise) {
                    Engine::DestroyImmediate(owner);  // a deferred destroy would leave it alive for this raise
                } else {
                    // Between raises the ordinary destroy will do, since the step completes it
                    // before the next raise.
                    Engine::Destroy(owner);
                    engine.Step();
                }
                return;
            case TargetEnd::LifetimeGone:
                listener.reset();
                return;
            case TargetEnd::ConnectionDropped:
                // Disconnect has to come first: nothing else ties the handler to the listener, and
                // a raise after the reset would call into a freed object.
                bound.Disconnect();
                listener.reset();
                return;
        }
    }

    Engine::TestEngine engine;
    Engine::GameObject& owner = engine.CreateObject("Owner");
    Event<> event;
    std::vector<std::string> calls;
    std::unique_ptr<Listener> listener = std::make_unique<Listener>(calls);
    Connection bound;
};

// Both timings must give the same seven calls. The first raise runs first, bound and last; the
// target then ends either before the second raise or inside its first handler, so the second and
// third raises each run only first and last.
TEST_P(BoundHandlerTest, NeverRunsAfterItsTargetEnded)
{
    bool endInRaise = false;
    event.Connect([&] {
        calls.push_back("first");
        // The exchange clears the flag before ending the target, so the third raise does not try
        // to end it again.
        if (std::exchange(endInRaise, false)) EndTarget();  // the bound handler is later in this snapshot
    });
    // Connected between the other two, so the first handler can end its target before its turn,
    // and "last" shows that the raise carried on.
    bound = ConnectBound();
    event.Connect([&] { calls.push_back("last"); });

    event.Raise();
    if (GetParam().duringRaise) {
        endInRaise = true;
    } else {
        EndTarget();
    }
    event.Raise();
    event.Raise();

    EXPECT_EQ(calls, (std::vector<std::string>{"first", "bound", "last", "first", "last", "first", "last"}));
    EXPECT_FALSE(bound.IsConnected());
    EXPECT_FALSE(event.Contains(bound));
    EXPECT_EQ(event.HandlerCount(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BoundHandlerTest,
    testing::Values(TargetEndCase{"EngineObjectDestroyed", TargetEnd::EngineObjectDestroyed, false},
                    TargetEndCase{"EngineObjectDestroyedDuringARaise", TargetEnd::EngineObjectDestroyed, true},
                    TargetEndCase{"LifetimeGone", TargetEnd::LifetimeGone, false},
                    TargetEndCase{"LifetimeGoneDuringARaise", TargetEnd::LifetimeGone, true},
                    TargetEndCase{"ConnectionDropped", TargetEnd::ConnectionDropped, false},
                    TargetEndCase{"ConnectionDroppedDuringARaise", TargetEnd::ConnectionDropped, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Under the tsan preset this shows a race between the worker's disconnect and the raise's check of the handler.
TEST(EventTest, DisconnectOnAWorkerWhileTheMainThreadRaises)
{
    constexpr int kRounds = 2000;
    for (int round = 0; round < kRounds; ++round) {
        Event<> event;
        // Plain ints are enough for the counters, because handlers run only on the main thread
        // that raises.
        int neighbours = 0;
        int dropped = 0;
        event.Connect([&] { ++neighbours; });
        Connection connection = event.Connect([&] { ++dropped; });
        event.Connect([&] { ++neighbours; });

        std::atomic<bool> go{false};
        std::atomic<bool> done{false};
        std::thread worker([&] {
            // Spins until the raises are about to start, so that the disconnect is likely to land
            // among them.
            while (!go.load()) {
            }
            connection.Disconnect();
            done.store(true);
        });
        int raises = 0;
        go.store(true);
        // May run no raise at all if the worker finishes first. Every raise is counted, including
        // the two after the join: five here make seven in total, and the two neighbours must then
        // have counted 14.
        for (; !done.load(); ++raises)
            event.Raise();
        worker.join();
        const int droppedAtJoin = dropped;
        for (int after = 0; after < 2; ++after, ++raises)
            event.Raise();

        ASSERT_EQ(dropped, droppedAtJoin) << "round " << round;  // never again once the disconnect returned
        ASSERT_EQ(neighbours, 2 * raises) << "round " << round;  // the other handlers are not disturbed
        ASSERT_FALSE(connection.IsConnected()) << "round " << round;
        ASSERT_EQ(event.HandlerCount(), 2u) << "round " << round;
    }
}

}  // namespace
