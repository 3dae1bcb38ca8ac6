/*
 * Checks the battle overlay first on its own and then in a running trade. BattleOverlay builds a
 * small overlay and calls it directly: the gauge and its animation, the tutorial prompts, the
 * switches read at creation, the displeasure stages and the hand-over to the win screen.
 * OverlayInBattle puts it beside a real trading game and lets the player's requests raise the
 * displeasure until the trade is ended. Both record haptics in a fake and step the engine
 * themselves, so animations and delays can be measured in frames.
 */
#include "game/trade/screens/UIBattleScreen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/FakeHaptics.h"
#include "device/Haptics.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/ScriptedRandom.h"
#include "engine/ui/UiKit.h"
#include "engine/world/Sprite.h"
#include "game/foundation/scheduler/CInvoker.h"
#include "game/trade/battle/TradingGame.h"
#include "game/trade/screens/UIBattleWin.h"
#include "game/trade/tutorial/FTUEManager.h"
#include "tests/game/trade/TradeParameters.h"
#include "tests/game/trade/battle/BattleWorld.h"
#include "tests/support/TestEngine.h"

namespace {

using Device::HapticType;
using Game::UIBattleScreen;
using Haptics = std::vector<HapticType>;

// Counts how often its object was switched on: the bubble's appearance starts at each.
class EnableCounter final : public Engine::Behaviour {
public:
    int enables = 0;

protected:
    void OnEnable() override { ++enables; }
};

// The overlay as the trade scene holds it, small: a panel with the arrow, the value counter, the four prompts, the
// speech bubble with the emoji and the message, the skip button, the play hint and the no-cards notice.
class BattleOverlay : public testing::Test {
protected:
    // Members are constructed before this body runs, so the recorder already exists here, and it
    // is in place before an overlay is built.
    BattleOverlay() { Device::Haptics::Set(haptics); }

    // Create the overlay with `stages` displeasure stages ("stage 1", ...), each with two messages, and run its first
    // frame.
    UIBattleScreen& Build(int stages = 3)
    {
        // Created inactive and switched on only after everything is assigned, so the overlay
        // starts with its references and stages complete. Switching it on earlier would run its
        // startup on empty references.
        Engine::GameObject& object = engine.CreateObject("UIBattleScreen", false);
        Engine::GameObject& panel = object.CreateChild("Panel");
        screen = &object.AddComponent<UIBattleScreen>();
        screen->panel = panel;
        // Keeps the panel shown from the start, so the bubble beneath it is really enabled and its
        // counter begins at 1.
        screen->startHidden = false;
        screen->tradeArrow = panel.CreateChild("Arrow").transform();
        // Starts the arrow at the even position, 299.5 degrees, which gives the gauge tests a
        // known place to move from.
        screen->tradeArrow->SetLocalEulerAngles({0, 0, UIBattleScreen::ArrowAngle(0.5f)});
        Engine::GameObject& counter = panel.CreateChild("ValueCounter");
        screen->valueCounterObject = counter;
        screen->valueDifferenceText = Engine::UiKit::AddLabel(counter, "Value", "+0");
        screen->introFTUE = panel.CreateChild("IntroFTUE");
        screen->addCardFTUE = panel.CreateChild("AddCardFTUE");
        screen->requestCardFTUE = panel.CreateChild("RequestCardFTUE");
        screen->acceptOfferFTUE = panel.CreateChild("AcceptOfferFTUE");
        Engine::GameObject& bubble = panel.CreateChild("Bubble");
        // The counter sits on the bubble object itself, so switching the bubble off and on again
        // counts, whereas a new emoji or text alone does not.
        bubbleEnables = &bubble.AddComponent<EnableCounter>();
        screen->opponentReactionImage = Engine::UiKit::AddImage(bubble, "Emoji");
        screen->opponentReactionMessage = Engine::UiKit::AddLabel(bubble, "Message", "");
        screen->skipButton = Engine::UiKit::AddButton(panel, "Skip", "Skip");
        screen->playCard = panel.CreateChild("PlayCard");
        screen->noCardsLeftUI = panel.CreateChild("NoCardsLeft");
        for (int i = 1; i <= stages; ++i) {
            const std::string name = "stage " + std::to_string(i);
            screen->displeasureStages.push_back(
                {std::make_shared<Engine::Sprite>(), {name + " first", name + " second"}});
        }
        object.SetActive(true);
        engine.Step();
        return *screen;
    }

    // Raise the displeasure inside a frame, as the battle's steps do (objects switched there run their hooks at
    // once), and return what the raise reported.
    bool RaiseInFrame()
    {
        // The callback writes to this local by reference, so it has to run within the single step
        // below; the delay of 0 makes it due in that frame.
        bool reported = false;
        Game::CInvoker::InvokeDelayed([this, &reported] { reported = screen->IncreaseDispleasure(); }, 0, "");
        engine.Step();
        return reported;
    }

    float ArrowZ() const { return screen->tradeArrow->localEulerAngles().z; }
    std::string Value() const { return screen->valueDifferenceText->text; }
    const Engine::Sprite* Emoji() const { return screen->opponentReactionImage->sprite.get(); }
    const Engine::Sprite* StageEmoji(int stage) const
    {
        // Stages count from 1 and the vector from 0. Stage 0 means none shown yet and must not be
        // passed: the cast would turn -1 into a huge index.
        return screen->displeasureStages[static_cast<std::size_t>(stage - 1)].emoji.get();
    }
    std::string Message() const { return screen->opponentReactionMessage->text; }

    Engine::TestEngine engine;
    // Takes the engine in its initialiser, so it must stay declared after it; it is then also
    // destroyed before it.
    GameTests::TradeParameters parameters{engine};
    std::shared_ptr<Device::FakeHaptics> haptics = std::make_shared<Device::FakeHaptics>();
    UIBattleScreen* screen = nullptr;
    EnableCounter* bubbleEnables = nullptr;
};

struct GaugeCase {
    const char* name;
    float index;
    float difference;
    float angle;
    const char* text;
};

class Gauge : public BattleOverlay, public testing::WithParamInterface<GaugeCase> {};

// The angle grows in a straight line with the index, 240 + 119 * index: 0.25 gives 240 + 29.75 =
// 269.75 and 1 gives 359. The stored difference is compared as well because it is taken over only
// when the animation completes.
TEST_P(Gauge, SettlesOnTheIndexAngleAndTheSignedDifferenceAfterItsAnimation)
{
    const GaugeCase& row = GetParam();
    Build();
    screen->UpdateTradeGauge(row.index, row.difference);
    engine.StepFrames(20, 0.02);  // 0.4 s, beyond the 0.3 s animation
    EXPECT_NEAR(ArrowZ(), row.angle, 0.01f);
    EXPECT_EQ(Value(), row.text);
    EXPECT_EQ(screen->previousDifferentialValue, row.difference);
}

// A loss keeps its digits with a thousands separator, while a gain gets a plus sign and is
// shortened, so 1500 reads +1k but -1500 reads -1,500. Zero counts as a gain. An index that is NaN
// or infinite falls back to the middle angle without affecting the text: infinity with a
// difference of 12 still shows +12.
INSTANTIATE_TEST_SUITE_P(
    Cases, Gauge,
    testing::Values(GaugeCase{"OnlyThePlayerOffers", 0.0f, -1500, 240.0f, "-1,500"},
                    GaugeCase{"Even", 0.5f, 0, 299.5f, "+0"},
                    GaugeCase{"OnlyTheOpponentOffers", 1.0f, 1500, 359.0f, "+1k"},
                    GaugeCase{"NothingOnTheTable", std::numeric_limits<float>::quiet_NaN(), 0, 299.5f, "+0"},
                    GaugeCase{"InfiniteIndex", std::numeric_limits<float>::infinity(), 12, 299.5f, "+12"},
                    GaugeCase{"SmallLoss", 0.25f, -3, 269.75f, "-3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleOverlay, TheGaugeMovesLinearlyOverThreeTenthsOfASecondOfGameTime)
{
    Build();
    screen->UpdateTradeGauge(1.0f, 100);
    engine.StepFrames(1, 0.02);  // the run starts on its first frame
    std::vector<float> angles;
    for (int i = 0; i < 3; ++i) {
        // Five frames of 0.02 s make a tenth of a second, so the samples fall at one, two and
        // three thirds of the run, near 319, 339 and 359 degrees. The checks on the first two are
        // loose and ask only for clear, steady progress.
        engine.StepFrames(5, 0.02);
        angles.push_back(ArrowZ());
    }
    // From 299.5 to 359 degrees: about a third more at each tenth of a second.
    ASSERT_EQ(angles.size(), 3u);
    EXPECT_GT(angles[0], 299.5f + 10);
    EXPECT_LT(angles[0], angles[1]);
    EXPECT_LT(angles[1], angles[2]);
    EXPECT_NEAR(angles[2], 359.0f, 0.01f);
}

TEST_F(BattleOverlay, ANewUpdateReplacesTheRunningOneAndStartsFromWhatIsOnScreen)
{
    Build();
    // Lets one run finish first, so that 200 is the stored difference. Each completed run stores
    // its own value, so this number later tells which runs have completed.
    screen->UpdateTradeGauge(0.5f, 200);
    engine.StepFrames(20, 0.02);
    ASSERT_EQ(screen->previousDifferentialValue, 200);

    screen->UpdateTradeGauge(1.0f, 1500);
    engine.StepFrames(8, 0.02);  // partway
    const float angleThen = ArrowZ();
    ASSERT_GT(angleThen, 300.0f);
    ASSERT_LT(angleThen, 359.0f);
    screen->UpdateTradeGauge(0.0f, -100);
    engine.StepFrames(2, 0.02);  // the new run's first steps: no jump back to where the replaced run began
    EXPECT_LE(ArrowZ(), angleThen);
    // The angle was asserted to be above 300, so this bound lies above 240: an arrow that jumped
    // straight to the new target would fail here.
    EXPECT_GT(ArrowZ(), angleThen - 60);
    // By now 8 + 2 + 7 = 17 frames, 0.34 s, have passed since the replaced run began, but only 9
    // frames, 0.18 s, since the new one. The old run would have stored 1500 by this time and the
    // new one is not finished, so the value must still be 200.
    engine.StepFrames(7, 0.02);  // past the end of the replaced run: its completion never comes
    EXPECT_EQ(screen->previousDifferentialValue, 200);
    engine.StepFrames(20, 0.02);
    EXPECT_NEAR(ArrowZ(), 240.0f, 0.01f);
    EXPECT_EQ(Value(), "-100");
    EXPECT_EQ(screen->previousDifferentialValue, -100);
}

TEST_F(BattleOverlay, AResetTakesTheGaugeToTheMiddleAndZero)
{
    Build();
    // Moves the gauge away first. A fresh overlay already stands at 299.5 and +0, so a reset
    // without this would prove nothing.
    screen->UpdateTradeGauge(0.0f, -40);
    engine.StepFrames(20, 0.02);
    screen->ResetTradeGauge();
    engine.StepFrames(20, 0.02);
    EXPECT_NEAR(ArrowZ(), 299.5f, 0.01f);
    EXPECT_EQ(Value(), "+0");
    EXPECT_EQ(screen->previousDifferentialValue, 0);
}

TEST_F(BattleOverlay, AGaugeUpdateAfterTheOverlayIsGoneDoesNothing)
{
    Build();
    screen->UpdateTradeGauge(1.0f, 100);
    // Three frames are 0.06 s of a 0.3 s run, so steps are still outstanding when the overlay is
    // destroyed.
    engine.StepFrames(3, 0.02);
    Engine::Destroy(screen->gameObject());
    engine.StepFrames(20, 0.02);  // the run's steps find the overlay gone
    // The fixture's own pointer to the screen dangles after the destruction, so the check goes
    // through the static reference, which must be empty.
    EXPECT_FALSE(UIBattleScreen::instance);
}

// Pairs the method that shows a prompt with the member holding that prompt, both as member
// pointers, so a single test body can run for each pair.
struct PromptCase {
    const char* name;
    void (UIBattleScreen::*show)(bool);
    Engine::Ref<Engine::GameObject> UIBattleScreen::*prompt;
};

class Prompts : public BattleOverlay, public testing::WithParamInterface<PromptCase> {};

TEST_P(Prompts, EachShowsItsOwnPromptAloneAndHidesTheOthers)
{
    Build();
    const std::vector<Engine::Ref<Engine::GameObject> UIBattleScreen::*> all = {
        &UIBattleScreen::introFTUE, &UIBattleScreen::addCardFTUE, &UIBattleScreen::requestCardFTUE,
        &UIBattleScreen::acceptOfferFTUE};
    // Switching all four on first makes the hiding observable: a prompt that was off already could
    // not show that the call turned it off.
    for (auto prompt : all)
        (screen->*prompt)->SetActive(true);
    (screen->*GetParam().show)(true);
    for (auto prompt : all)
        EXPECT_EQ((screen->*prompt)->activeSelf(), prompt == GetParam().prompt);

    // Passing false must clear the other prompts too and not just the method's own one, so all
    // four are switched on again.
    for (auto prompt : all)
        (screen->*prompt)->SetActive(true);
    (screen->*GetParam().show)(false);
    for (auto prompt : all)
        EXPECT_FALSE((screen->*prompt)->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Prompts,
    testing::Values(PromptCase{"Intro", &UIBattleScreen::ShowIntroFTUE, &UIBattleScreen::introFTUE},
                    PromptCase{"AddCard", &UIBattleScreen::ShowAddCardFTUE, &UIBattleScreen::addCardFTUE},
                    PromptCase{"RequestCard", &UIBattleScreen::ShowRequestCardFTUE, &UIBattleScreen::requestCardFTUE},
                    PromptCase{"AcceptOffer", &UIBattleScreen::ShowAcceptOfferFTUE, &UIBattleScreen::acceptOfferFTUE}),
    [](const auto& info) { return std::string(info.param.name); });

struct CreationCase {
    const char* name;
    bool tutorialComplete;
    bool skipSwitch;
    bool counterSwitch;
    bool skipShown;
};

class Creation : public BattleOverlay, public testing::WithParamInterface<CreationCase> {};

// The skip button needs both conditions: with the first trade not done it stays hidden although
// its switch is on, and with the switch off it stays hidden although the trade is done. The value
// counter follows its own switch alone, and the play hint starts hidden in every case.
TEST_P(Creation, TheSkipButtonWaitsForTheFirstTradeAndTheSwitchesDecideWhatShows)
{
    const CreationCase& row = GetParam();
    // The tutorial state and the switches are set before Build because the overlay applies them
    // while it starts.
    Game::FTUEManager::SetFTUEComplete(row.tutorialComplete);
    parameters.SetSwitch(UIBattleScreen::kUseSkipButton, row.skipSwitch);
    parameters.SetSwitch(UIBattleScreen::kUseValueCounter, row.counterSwitch);
    Build();
    EXPECT_EQ(screen->skipButton->gameObject().activeSelf(), row.skipShown);
    EXPECT_EQ(screen->valueCounterObject->activeSelf(), row.counterSwitch);
    EXPECT_FALSE(screen->playCard->activeSelf());
    EXPECT_EQ(UIBattleScreen::instance.Get(), screen);
}

INSTANTIATE_TEST_SUITE_P(Cases, Creation,
                         testing::Values(CreationCase{"Shipped", true, true, true, true},
                                         CreationCase{"FirstTrade", false, true, true, false},
                                         CreationCase{"SkipSwitchedOff", true, false, true, false},
                                         CreationCase{"CounterSwitchedOff", true, true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleOverlay, TheValueCounterStaysUprightWhateverItsParentDoes)
{
    Build();
    Engine::Transform& panel = screen->panel->transform();
    panel.SetLocalEulerAngles({0, 0, 35});
    engine.Step();
    // The counter is a child of the tilted panel, so its world rotation is what has to stay level;
    // its local rotation must cancel the 35 degrees. The panel's own angle is checked too, so that
    // straightening the panel instead would not pass.
    const Engine::Quaternion upright = screen->valueCounterObject->transform().rotation();
    EXPECT_NEAR(Engine::Quaternion::Angle(upright, Engine::Quaternion::identity), 0.0f, 0.01f);
    EXPECT_NEAR(panel.localEulerAngles().z, 35.0f, 0.01f);
}

TEST_F(BattleOverlay, ThreeStagesGiveLightThenMediumThenAskForTheSkipWithoutAHaptic)
{
    // Each raise draws once to choose between the stage's two messages. The draws 1, 0, 1
    // therefore give the second, the first and the second message; an extra draw anywhere would
    // shift the ones after it.
    Engine::Random::SetSource(std::make_shared<Engine::ScriptedRandom>(std::initializer_list<std::uint32_t>{1, 0, 1},
                                                                       std::initializer_list<float>{}));
    Build(3);
    std::vector<bool> ends;
    std::vector<std::string> messages;
    std::vector<const Engine::Sprite*> emojis;
    for (int raise = 0; raise < 3; ++raise) {
        ends.push_back(RaiseInFrame());
        messages.push_back(Message());
        emojis.push_back(Emoji());
    }
    // Only the raise that reaches the last stage returns true, which is the request to skip. That
    // stage shows its emoji and message like the others but adds no pulse, so three raises leave
    // two haptics.
    EXPECT_EQ(ends, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(haptics->played, (Haptics{HapticType::LightImpact, HapticType::MediumImpact}));
    EXPECT_EQ(messages, (std::vector<std::string>{"stage 1 second", "stage 2 first", "stage 3 second"}));
    EXPECT_EQ(emojis, (std::vector<const Engine::Sprite*>{StageEmoji(1), StageEmoji(2), StageEmoji(3)}));
    EXPECT_EQ(screen->opponentDispleasureStage, 3);
    EXPECT_EQ(bubbleEnables->enables, 1 + 3);  // once at the start, then each raise starts the bubble over
}

// A single stage is the first and the last at once. It is the one case here in which the final
// stage has a haptic: failure, where a longer list ends in silence.
TEST_F(BattleOverlay, OneStageGivesAFailureHapticAndAsksForTheSkip)
{
    Build(1);
    EXPECT_TRUE(screen->IncreaseDispleasure());
    EXPECT_EQ(haptics->played, Haptics{HapticType::Failure});
    EXPECT_EQ(Emoji(), StageEmoji(1));
    EXPECT_EQ(screen->opponentDispleasureStage, 1);
}

// The pulse follows the stage number, light, medium, then heavy, and the last stage again adds
// none. Heavy therefore needs at least four stages, since with three the third is already the
// last.
TEST_F(BattleOverlay, FourStagesEndInAHeavyImpactBeforeTheLast)
{
    Build(4);
    for (int raise = 0; raise < 4; ++raise)
        (void)screen->IncreaseDispleasure();
    EXPECT_EQ(haptics->played, (Haptics{HapticType::LightImpact, HapticType::MediumImpact, HapticType::HeavyImpact}));
}

TEST_F(BattleOverlay, ARaisePastTheLastStageChangesNothingAndTheSkipIsAskedForOnce)
{
    Build(2);
    (void)screen->IncreaseDispleasure();
    ASSERT_TRUE(screen->IncreaseDispleasure());
    // What the last stage left behind is saved here, so the raise below can be shown to change
    // neither the message, the haptics nor the bubble.
    const std::string message = Message();
    const std::size_t pulses = haptics->played.size();
    const int enables = bubbleEnables->enables;

    EXPECT_FALSE(screen->IncreaseDispleasure());
    EXPECT_EQ(screen->opponentDispleasureStage, 2);
    EXPECT_EQ(Emoji(), StageEmoji(2));
    EXPECT_EQ(Message(), message);
    EXPECT_EQ(haptics->played.size(), pulses);
    EXPECT_EQ(bubbleEnables->enables, enables);

    // A card played calms the opponent; reaching the last stage again shows it but asks for no second skip.
    screen->ResetDispleasure();
    EXPECT_EQ(screen->opponentDispleasureStage, 0);
    // The reset takes the stage back to 0 but not the memory that a skip was requested. Both
    // raises return false, even the second one, which reaches stage 2 of 2 and returned true the
    // first time round.
    EXPECT_FALSE(screen->IncreaseDispleasure());
    EXPECT_FALSE(screen->IncreaseDispleasure());
    EXPECT_EQ(screen->opponentDispleasureStage, 2);
    EXPECT_EQ(Emoji(), StageEmoji(2));
}

// With an empty list there is no stage left to climb, so the first raise already asks for the skip
// and the second does not repeat it. There is also no entry to read, so the stage stays at 0 and
// the emoji, the message, the haptics and the bubble are left alone.
TEST_F(BattleOverlay, WithoutStagesTheFirstRaiseAsksForTheSkipAndShowsNothing)
{
    Build(0);
    const int enables = bubbleEnables->enables;
    EXPECT_TRUE(screen->IncreaseDispleasure());
    EXPECT_FALSE(screen->IncreaseDispleasure());
    EXPECT_EQ(screen->opponentDispleasureStage, 0);
    EXPECT_EQ(Emoji(), nullptr);
    EXPECT_EQ(Message(), "");
    EXPECT_TRUE(haptics->played.empty());
    EXPECT_EQ(bubbleEnables->enables, enables);
}

TEST_F(BattleOverlay, AStageWithoutMessagesShowsAnEmptyMessage)
{
    Build(1);
    // The old text makes a difference visible: if a stage without messages merely skipped the
    // label, the earlier message would stay beside the new emoji.
    screen->opponentReactionMessage->text = "old";
    screen->displeasureStages[0].messages.clear();
    EXPECT_TRUE(screen->IncreaseDispleasure());
    EXPECT_EQ(Message(), "");
}

TEST_F(BattleOverlay, AWinWithoutAWinScreenIsLogged)
{
    Build();
    // This fixture creates no win screen, so the call must get by without one and leave an error
    // in the log.
    screen->ShowWin(10, {}, false);
    EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Error, UIBattleScreen::kNoWinScreen));
}

TEST_F(BattleOverlay, AWinShowsTheWinScreen)
{
    Build();
    Engine::GameObject& object = engine.CreateObject("UIBattleWin", false);
    auto& win = object.AddComponent<Game::UIBattleWin>();
    win.panel = object.CreateChild("Panel");
    object.SetActive(true);
    // The step lets the win screen start up and hide itself, so the visibility checked afterwards
    // comes from ShowWin alone.
    engine.Step();
    ASSERT_FALSE(win.isVisible());
    screen->ShowWin(10, {}, false);
    EXPECT_TRUE(win.isVisible());
    EXPECT_EQ(win.money, 10);
}

}  // namespace

namespace {

// The overlay and the win screen under the rules: a harder opponent (the shipped switches, the first trade done)
// that is asked for more while only it offers, so every request raises its displeasure.
class OverlayInBattle : public testing::Test {
protected:
    // The overlay and the win screen are switched on before the battle, which is activated last
    // with its table and overlay already assigned. This overlay has only a panel and three stages;
    // its gauge, prompts, labels and buttons stay unset, and the test's check for an empty error
    // log covers running a whole trade that way.
    OverlayInBattle()
    {
        Device::Haptics::Set(haptics);
        world.AddToPack("Embercub");
        world.AddToPack("Blazefang", false, false, 2);
        Engine::GameObject& object = engine.CreateObject("UIBattleScreen", false);
        overlay = &object.AddComponent<UIBattleScreen>();
        overlay->panel = object.CreateChild("Panel");
        overlay->startHidden = false;
        for (const char* emoji : {"hmm", "annoyed", "angry"})
            overlay->displeasureStages.push_back({std::make_shared<Engine::Sprite>(), {emoji}});
        object.SetActive(true);
        Engine::GameObject& winObject = engine.CreateObject("UIBattleWin", false);
        win = &winObject.AddComponent<Game::UIBattleWin>();
        win->panel = winObject.CreateChild("Panel");
        winObject.SetActive(true);
        Engine::GameObject& battleObject = engine.CreateObject("TradingGame", false);
        battle = &battleObject.AddComponent<Game::TradingGame>();
        battle->table = world.table;
        battle->overlay = *overlay;
        world.battle = battle;
        battleObject.SetActive(true);
        engine.Step();
    }

    // The requests add pulses of their own to the same recording, so the test counts single types
    // where the tests above compare the whole list.
    int Count(HapticType type) const
    {
        return static_cast<int>(std::count(haptics->played.begin(), haptics->played.end(), type));
    }
    // The raise comes some time after the request, so this runs the engine until the stage is
    // reached and returns false if it never is within the limit.
    bool UntilStage(int stage)
    {
        return engine.RunUntil([&] { return overlay->opponentDispleasureStage == stage; }, 5);
    }

    // The world owns the engine and the reference below points into it, so the world has to be
    // declared first.
    GameTests::BattleWorld world;
    Engine::TestEngine& engine = world.engine;
    std::shared_ptr<Device::FakeHaptics> haptics = std::make_shared<Device::FakeHaptics>();
    UIBattleScreen* overlay = nullptr;
    Game::UIBattleWin* win = nullptr;
    Game::TradingGame* battle = nullptr;
};

TEST_F(OverlayInBattle, TheLastStageEndsTheTradeOnceTwoAndAHalfSecondsLater)
{
    ASSERT_TRUE(world.UntilPlayerTurn());
    // Each request raises the displeasure by one stage. Waiting for the stage and then for the
    // player's next turn keeps the requests apart, so that none is made while the opponent is
    // still reacting.
    for (int stage = 1; stage <= 2; ++stage) {
        battle->PlayerRequestMore();
        ASSERT_TRUE(UntilStage(stage));
        ASSERT_TRUE(world.UntilPlayerTurn());
    }
    battle->PlayerRequestMore();
    ASSERT_TRUE(UntilStage(3));
    // Read in the frame in which stage 3 is first seen. The 2.5 seconds are counted from here, so
    // the extra request below must neither restart the wait nor shorten it.
    const double lastStageAt = Engine::Time::realtimeSinceStartup();
    ASSERT_TRUE(world.UntilPlayerTurn());
    battle->PlayerRequestMore();  // asked once more while the skip is pending: the last stage stays
    ASSERT_TRUE(engine.RunUntil([&] { return win->isVisible(); }, 5));
    EXPECT_NEAR(Engine::Time::realtimeSinceStartup() - lastStageAt, 2.5, 0.05);
    EXPECT_FALSE(Game::TradingGame::isActive());

    // The win amount is kept and the world runs on well past another 2.5 seconds. A second skip,
    // from the extra request for instance, would have had time to end the trade again and change
    // the amount.
    const double haul = win->money;
    world.Run(5);
    EXPECT_EQ(win->money, haul);
    EXPECT_GT(haul, 0);
    EXPECT_EQ(overlay->opponentDispleasureStage, 3);
    // Light for stage 1 (beside the requests' own light pulses), medium for stage 2, nothing for the last stage.
    EXPECT_EQ(Count(HapticType::MediumImpact), 1);
    EXPECT_EQ(Count(HapticType::HeavyImpact), 0);
    EXPECT_EQ(Count(HapticType::Failure), 0);
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Error), 0u) << engine.Log().Dump();
}

}  // namespace
