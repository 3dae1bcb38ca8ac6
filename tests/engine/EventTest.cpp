#include "engine/Event.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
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
    event(2, "y");
    EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x", "a2y", "b2y"}));
}

TEST(EventTest, RaiseWorksOnASnapshot)
{
    Event<> event;
    std::vector<std::string> calls;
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
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "added"}));
}

TEST(EventTest, HandlerMayDisconnectItselfDuringTheRaise)
{
    Event<> event;
    int calls = 0;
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
    Connection only = event.ReplaceAll([&] { calls.push_back("only"); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"only"}));
    EXPECT_TRUE(event.Contains(only));
    event.Clear();
    EXPECT_TRUE(event.IsEmpty());
    EXPECT_FALSE(only.IsConnected());
}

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
    Connection connection = Hub::changed.Connect(owner, [&](int) { ++calls; });
    Hub::changed.Raise(1);
    Engine::Destroy(owner);
    EXPECT_TRUE(connection.IsConnected());  // destroyed at the end of the frame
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
        Engine::ScopedConnection scoped = event.Connect([&] { ++calls; });
        event.Raise();
    }
    event.Raise();
    EXPECT_EQ(calls, 1);
}

}  // namespace
