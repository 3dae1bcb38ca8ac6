/*
 * Checks the on-screen money counter, which follows the balance frame by frame and writes the
 * shown amount to the labels on its object and its child. A rising balance is approached gradually
 * in scaled time, while a falling one is shown in the next frame. The object starts inactive, so
 * that a test can prepare the stored money before Build() activates it and lets the counter start.
 */
#include "game/trade/currency/UIMoney.h"

#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeshLabel.h"
#include "game/trade/currency/Currencies.h"
#include "game/trade/currency/Money.h"
#include "tests/support/TestEngine.h"

namespace {

// The counter closes five times the frame time of the gap, so a frame of 0.02 s closes a tenth of
// it.
constexpr double kFrame = 0.02;

// A counter with a label on its own object and one on a child, as the overlay has it.
class UIMoneyTest : public testing::Test {
protected:
    void Build()
    {
        counter.gameObject().SetActive(true);
        engine.Step(kFrame);  // Start, and the first frame's zero-length update
    }

    Engine::TestEngine engine;
    Engine::GameObject& object = engine.CreateObject("Money", false);
    Engine::Text& label = object.AddComponent<Engine::Text>();
    // Runs as a member initialiser and uses engine and object, so it must stay declared after
    // both.
    Engine::GameObject& child = [this]() -> Engine::GameObject& {
        Engine::GameObject& made = engine.CreateObject("Shadow");
        made.transform().SetParent(&object.transform(), false);
        return made;
    }();
    Engine::TextMeshLabel& shadow = child.AddComponent<Engine::TextMeshLabel>();
    Game::UIMoney& counter = object.AddComponent<Game::UIMoney>();
};

// One decimal is kept and the rest cut off, so 1.25 thousand reads "1.2k".
TEST_F(UIMoneyTest, StartShowsTheBalanceWithOneDecimalOnEveryLabel)
{
    Engine::PlayerPrefs::SetString("money", "1250");
    Build();
    EXPECT_EQ(counter.displayMoney, 1250);
    EXPECT_EQ(label.text, "1.2k");
    EXPECT_EQ(shadow.text, "1.2k");
}

// From 10 the gap is 100, so the first frame adds 10, the next a tenth of 90, and so on. The label
// can read "110" from rounding before the amount arrives, so 300 more frames check that it never
// passes the balance.
TEST_F(UIMoneyTest, EarningCountsUpByFiveFrameTimesOfTheGap)
{
    Build();
    Game::Currencies::money().Add(100);
    const double expected[] = {20, 29, 37.1, 44.39};  // each frame closes 0.1 of the gap to 110
    for (double shown : expected) {
        engine.Step(kFrame);
        EXPECT_NEAR(counter.displayMoney, shown, 1e-9);
    }
    EXPECT_EQ(label.text, "44");
    EXPECT_EQ(shadow.text, "44");
    EXPECT_TRUE(engine.RunUntil([&] { return label.text == "110"; }, 5, kFrame));
    for (int frame = 0; frame < 300; ++frame) {
        engine.Step(kFrame);
        ASSERT_LE(counter.displayMoney, 110);
    }
}

// The closed share is limited to the whole gap, so a slow frame lands on the balance.
TEST_F(UIMoneyTest, ALongFrameStopsAtTheBalance)
{
    Build();
    Game::Currencies::money().Add(100);
    engine.Step(0.3);  // 5 x 0.3 would overshoot by half the gap
    EXPECT_EQ(counter.displayMoney, 110);
    EXPECT_EQ(label.text, "110");
}

TEST_F(UIMoneyTest, SpendingShowsInTheNextFrame)
{
    Engine::PlayerPrefs::SetString("money", "500");
    Build();
    Game::Currencies::money().Add(-450);
    engine.Step(kFrame);
    EXPECT_EQ(counter.displayMoney, 50);
    EXPECT_EQ(label.text, "50");
}

// Scaled frame time is 0, so the count-up stands still at 10. The spend leaves a balance of 5,
// below the amount shown, and that drop does not depend on time.
TEST_F(UIMoneyTest, APausedGameHoldsTheCountUpButShowsASpend)
{
    Build();
    Engine::Time::timeScale = 0;
    Game::Currencies::money().Add(100);
    engine.StepFrames(10, kFrame);
    EXPECT_EQ(label.text, "10");
    Game::Currencies::money().Add(-105);
    engine.Step(kFrame);
    EXPECT_EQ(label.text, "5");
}

// The foreign text survives while the amount stands still. A move of less than one unit is enough
// for a new write, even though the label reads "10" as it did before.
TEST_F(UIMoneyTest, TheLabelsAreWrittenOnlyWhenTheShownAmountChanges)
{
    Build();
    label.text = "written elsewhere";
    engine.StepFrames(3, kFrame);
    EXPECT_EQ(label.text, "written elsewhere");
    Game::Currencies::money().Add(1, true);  // no event: the counter follows the balance itself
    engine.Step(kFrame);
    EXPECT_EQ(label.text, "10");  // 10.5 shown, 10 as a whole number below 1000
}

}  // namespace
