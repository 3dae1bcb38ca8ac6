/*
 * Checks the display that switches between an offer object and a running object for one boost id
 * and shows the time left. The display looks for its boost in its first frame, or when FindUpgrade
 * is called, and from then on follows that boost's own events. A boost therefore has to be added
 * before the first engine step to be picked up by it.
 */
#include "game/trade/kit/UITimedUpgrade.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/runtime/TimeSpan.h"
#include "engine/ui/Text.h"
#include "game/trade/kit/TimedUpgrade.h"
#include "game/trade/kit/TimedUpgrades.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::TimeSpan;
using Game::TimedUpgrades;

class UITimedUpgradeTest : public testing::Test {
protected:
    // The fields are filled before a frame has run, so the display finds its id and objects in
    // place when it starts.
    UITimedUpgradeTest()
    {
        Engine::Clock::SetSource(clock);
        display.upgradeID = "speed";
        display.offerBoostObject = offer;
        display.activeBoostObject = running;
        display.timeLeft = label;
    }
    ~UITimedUpgradeTest() override { Engine::Clock::ResetSource(); }

    // Must stay the first member: the references below are bound to objects this engine creates.
    Engine::TestEngine engine;
    std::shared_ptr<Engine::FakeClock> clock = std::make_shared<Engine::FakeClock>();
    // Both objects begin inactive, so one found active later was switched on by the display.
    Engine::GameObject& offer = engine.CreateObject("Offer", false);
    Engine::GameObject& running = engine.CreateObject("Running", false);
    Engine::Text& label = engine.CreateObject("Label").AddComponent<Engine::Text>();
    Game::UITimedUpgrade& display = engine.CreateObject("Display").AddComponent<Game::UITimedUpgrade>();
};

TEST_F(UITimedUpgradeTest, ItFollowsTheBoostItFoundUntilItExpires)
{
    TimedUpgrades::Add("speed", 120, 600);
    engine.Step();
    ASSERT_EQ(display.upgrade, TimedUpgrades::Get("speed"));
    TimedUpgrades::Add("speed", 60, 600);
    // 120 + 60 = 180 seconds. No frame runs after the second Add, so the label was updated by the
    // boost's event.
    EXPECT_EQ(label.text, "3:00");
    EXPECT_TRUE(running.activeSelf());
    EXPECT_FALSE(offer.activeSelf());
    clock->Advance(TimeSpan::FromSeconds(180));
    // Passing time alone raises no event in this test; the clearing is what tells the display that
    // the boost has ended.
    TimedUpgrades::ClearExpired();
    EXPECT_EQ(label.text, "0:00");
    EXPECT_TRUE(offer.activeSelf());
    EXPECT_FALSE(running.activeSelf());
}

TEST_F(UITimedUpgradeTest, WithoutABoostItFollowsNothing)
{
    engine.Step();
    EXPECT_EQ(display.upgrade, nullptr);
    TimedUpgrades::Add("speed", 60, 600);  // started after the display looked
    EXPECT_EQ(label.text, "");
    // Refresh redraws what the display already follows and does not search for a boost, so the
    // label stays empty and the offer stays up.
    display.Refresh();
    EXPECT_EQ(label.text, "");
    EXPECT_TRUE(offer.activeSelf());
}

TEST_F(UITimedUpgradeTest, ASecondLookReplacesTheHandlersAndDestroyReleasesThem)
{
    TimedUpgrades::Add("speed", 120, 600);
    engine.Step();
    // A second look at the same boost must drop the handlers of the first, or each count below
    // would be 3.
    display.FindUpgrade();
    const std::shared_ptr<Game::TimedUpgrade> boost = TimedUpgrades::Get("speed");
    EXPECT_EQ(boost->onValueChanged.HandlerCount(), 2u);  // its empty default and the display's
    EXPECT_EQ(boost->onExpire.HandlerCount(), 2u);
    Engine::Destroy(display.gameObject());
    // The destruction takes effect in this frame, after which the default handlers alone remain.
    engine.Step();
    EXPECT_EQ(boost->onValueChanged.HandlerCount(), 1u);
    EXPECT_EQ(boost->onExpire.HandlerCount(), 1u);
    TimedUpgrades::Add("speed", 60, 600);  // reaches no destroyed display
}

}  // namespace
