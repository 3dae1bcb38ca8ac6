/*
 * Follows a timed boost offer from activation to expiry and checks which of its two parts is
 * visible and what its timer shows. The fixture wires the parts to the offer before the first
 * frame, in which the offer starts. Play moves the wall clock and the game time together, because
 * expiry depends on the first and the timer's refresh on the second. The boosts live in
 * TimedUpgrades under their ID, so they can outlast the offer.
 */
#include "game/trade/kit/TimedUpgradeManager.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/runtime/TimeSpan.h"
#include "engine/ui/Text.h"
#include "game/trade/kit/TimedUpgrade.h"
#include "game/trade/kit/TimedUpgrades.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::TimeSpan;
using Game::TimedUpgrades;

// A boost offer with its two parts and its timer, on a wall clock that moves with the frames.
class TimedUpgradeManagerTest : public testing::Test {
protected:
    // Nothing is stepped here, so a test can still store a boost before the offer starts.
    TimedUpgradeManagerTest()
    {
        Engine::Clock::SetSource(clock);
        offer.upgradeID = "speed";
        offer.upgradeAvailable = available;
        offer.upgradeActive = active;
        offer.activeTimer = timer;
    }
    // The clock source is shared by the whole process and must not outlive the test.
    ~TimedUpgradeManagerTest() override { Engine::Clock::ResetSource(); }

    // Run frames of 0.25 s of game and wall time.
    void Play(double seconds)
    {
        for (double passed = 0; passed < seconds; passed += 0.25) {
            // The clock moves first, so the frame already sees the new time.
            clock->Advance(TimeSpan::FromSeconds(0.25));
            engine.Step(0.25);
        }
    }

    Engine::TestEngine engine;
    std::shared_ptr<Engine::FakeClock> clock = std::make_shared<Engine::FakeClock>();
    Engine::GameObject& available = engine.CreateObject("Offer");
    Engine::GameObject& active = engine.CreateObject("Running", false);
    Engine::Text& timer = active.AddComponent<Engine::Text>();
    Game::TimedUpgradeManager& offer = engine.CreateObject("Boost").AddComponent<Game::TimedUpgradeManager>();
};

TEST_F(TimedUpgradeManagerTest, ActivatingShowsTheRunningBoostUntilItExpires)
{
    engine.Step();
    EXPECT_TRUE(available.activeSelf());
    offer.ActivateUpgrade();
    EXPECT_FALSE(available.activeSelf());
    EXPECT_TRUE(active.activeSelf());
    EXPECT_EQ(timer.text, "5:00");
    Play(2);
    EXPECT_EQ(timer.text, "4:59");  // refreshed after more than a second of game time
    // 302 s in all, past the 300 s of the boost.
    Play(300);
    EXPECT_TRUE(available.activeSelf());
    EXPECT_FALSE(active.activeSelf());
    EXPECT_EQ(TimedUpgrades::Get("speed"), nullptr);
}

TEST_F(TimedUpgradeManagerTest, AStoredBoostShowsRunningWhenTheOfferStarts)
{
    // Has to be stored before the first step. The timer shows the time left until endTime, one
    // minute, and not the 600 of maxSeconds.
    Engine::PlayerPrefs::SetString("TimedUpgrades",
                                   R"({"data":[{"id":"speed","endTime":"01/01/2026 00:01:00","maxSeconds":600}]})");
    engine.Step();
    EXPECT_FALSE(available.activeSelf());
    EXPECT_TRUE(active.activeSelf());
    EXPECT_EQ(timer.text, "1:00");
    EXPECT_EQ(offer.upgrade, TimedUpgrades::Get("speed"));
}

TEST_F(TimedUpgradeManagerTest, APausedGameRefreshesNothing)
{
    engine.Step();
    offer.ActivateUpgrade();
    Engine::Time::timeScale = 0;
    // Play still moves the wall clock by 3 s, but with a time scale of 0 no game time passes and
    // the text stays as it was.
    Play(3);
    EXPECT_EQ(timer.text, "5:00");
}

TEST_F(TimedUpgradeManagerTest, OneExpiryHandlerPerOfferReleasedWithIt)
{
    engine.Step();
    offer.ActivateUpgrade();
    offer.ActivateUpgrade();
    // Holding the boost keeps its handler list readable after the offer is gone.
    const std::shared_ptr<Game::TimedUpgrade> boost = TimedUpgrades::Get("speed");
    EXPECT_EQ(boost->onExpire.HandlerCount(), 2u);  // its empty default and the offer's
    Engine::Destroy(offer.gameObject());
    // Destroy takes effect with this frame, and the offer's handler goes with it.
    engine.Step();
    EXPECT_EQ(boost->onExpire.HandlerCount(), 1u);
    // 700 s is beyond even two boosts of 300 s in a row, so the boost has surely run out.
    clock->Advance(TimeSpan::FromSeconds(700));
    TimedUpgrades::ClearExpired();  // reaches no destroyed offer
    EXPECT_FALSE(available.activeSelf());
}

}  // namespace
