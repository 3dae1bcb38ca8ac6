/*
 * Drives the static event hub through its raise functions and checks what the connected handlers
 * saw. The handlers and the level count belong to the current engine run, so a test needs a live
 * TestEngine before it touches the hub, and the count then starts at 0. The cases cover the order
 * of handlers within a raise, changes made during a raise, and the ways a handler's life ends: by
 * disconnecting, with its owner, or with the engine.
 */
#include "game/foundation/events/GameEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "tests/support/TestEngine.h"

// The upgrade type belongs to the trade layer, above this library; the hub only passes a reference through.
namespace Game {
class Upgrade {};
}  // namespace Game

namespace {

using Game::GameEvents;
using Strings = std::vector<std::string>;

class GameEventsTest : public testing::Test {
protected:
    Engine::TestEngine engine;
    // Must stay below engine: members are initialised in declaration order, and this one is
    // created by it.
    Engine::GameObject& subscriber = engine.CreateObject("Subscriber");
};

TEST_F(GameEventsTest, LevelCountsCompletedLevels)
{
    EXPECT_EQ(GameEvents::Level(), 0);
    GameEvents::LevelComplete("OpenPack");
    EXPECT_EQ(GameEvents::Level(), 1);
    GameEvents::LevelComplete("Trading");
    EXPECT_EQ(GameEvents::Level(), 2);
}

// Whether something touched the hub before the subscriber connected.
struct FirstUseCase {
    const char* name;
    bool touchedBefore;
};

class GameEventsFirstUseTest : public GameEventsTest, public testing::WithParamInterface<FirstUseCase> {};

TEST_P(GameEventsFirstUseTest, SubscriberSeesTheLevelAlreadyRaised)
{
    if (GetParam().touchedBefore) GameEvents::ShopShown();
    Strings seen;
    GameEvents::onLevelComplete().Connect(subscriber, [&](const std::string& levelID) {
        // Level() is read inside the handler, so "OpenPack 1" shows that the count had already
        // gone up when the subscriber ran.
        seen.push_back(levelID + " " + std::to_string(GameEvents::Level()));
    });
    GameEvents::LevelComplete("OpenPack");
    GameEvents::LevelComplete("Trading");
    EXPECT_EQ(seen, (Strings{"OpenPack 1", "Trading 2"}));
}

INSTANTIATE_TEST_SUITE_P(FirstUse, GameEventsFirstUseTest,
                         testing::Values(FirstUseCase{"ConnectedFirst", false},
                                         FirstUseCase{"ConnectedAfterARaise", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameEventsTest, ARaiseCallsTheHandlersAddedWhenItStarted)
{
    Strings calls;
    Game::EventSubscription second;
    bool first = true;
    GameEvents::onShopShown().Connect(subscriber, [&] {
        calls.push_back("remover");
        // exchange returns true on the first call only, so the disconnect and the new connection
        // happen once. The first raise still calls "removed" and not yet "added"; the second does
        // the reverse.
        if (!std::exchange(first, false)) return;
        second.Disconnect();
        GameEvents::onShopShown().Connect(subscriber, [&] { calls.push_back("added"); });
    });
    // The first handler captures this variable by reference, so assigning it after that handler
    // was connected is early enough: it is read during the raise.
    second = GameEvents::onShopShown().Connect(subscriber, [&] { calls.push_back("removed"); });
    GameEvents::ShopShown();
    EXPECT_EQ(calls, (Strings{"remover", "removed"}));
    calls.clear();
    GameEvents::ShopShown();
    EXPECT_EQ(calls, (Strings{"remover", "added"}));
}

TEST_F(GameEventsTest, HandlersEndWithTheirOwner)
{
    int calls = 0;
    GameEvents::onShopShown().Connect(subscriber, [&] { ++calls; });
    GameEvents::ShopShown();
    Engine::Destroy(subscriber);
    // The step carries out the destruction; the second raise then leaves calls at 1.
    engine.Step();
    GameEvents::ShopShown();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(GameEvents::onShopShown().HandlerCount(), 1u);  // the default handler
}

TEST_F(GameEventsTest, EventsWithoutSubscribersDoNothing)
{
    Game::Upgrade upgrade;
    GameEvents::GameInit();
    GameEvents::LevelStart("OpenPack");
    GameEvents::BuyUpgrade(upgrade);
    GameEvents::ShopShown();
    // Starting a level does not count; the level moves on completion only.
    EXPECT_EQ(GameEvents::Level(), 0);
    EXPECT_TRUE(engine.Log().Entries().empty()) << engine.Log().Dump();
}

TEST_F(GameEventsTest, TheComponentRaisesGameInitOnceOnItsFirstFrame)
{
    int raised = 0;
    GameEvents::onGameInit().Connect(subscriber, [&] { ++raised; });
    engine.CreateObject("Events").AddComponent<GameEvents>();
    EXPECT_EQ(raised, 0);
    engine.StepFrames(3);
    EXPECT_EQ(raised, 1);
}

TEST(GameEventsResetTest, HandlersDoNotOutliveTheEngineRun)
{
    int calls = 0;
    {
        Engine::TestEngine engine;
        // Connected without an owner, so no object's destruction can end this handler, only the
        // end of the engine run.
        GameEvents::onLevelComplete().Connect([&](const std::string&) { ++calls; });
        GameEvents::LevelComplete("OpenPack");
    }
    Engine::TestEngine engine;
    GameEvents::LevelComplete("OpenPack");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(GameEvents::Level(), 1);  // the fresh hub's default handler, once
}

}  // namespace
