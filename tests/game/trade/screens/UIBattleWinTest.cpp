/*
 * Drives the screen that ends a trade and checks the money, the saved state and the order of the
 * steps. The BattleWin fixture brings up the engine, a scripted ad SDK, the card content and the
 * scene root; its tests set switches and ad state, call Show, step the engine by fixed frame times
 * and read the widgets back. One Recorder collects ad, money, level and scene events in a single
 * list, so their order can be compared. Frame counts matter, because the buttons come alive only
 * 0.75 s after Show. ShopPreload uses a much smaller setup to test the background load of the
 * shop.
 */
#include "game/trade/screens/UIBattleWin.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKit.h"
#include "game/cards/hooks/IRewardedActions.h"
#include "game/cards/rolling/CardGameManager.h"
#include "game/foundation/ads/AdManager.h"
#include "game/foundation/events/GameEvents.h"
#include "game/foundation/hooks/ILoadingOverlay.h"
#include "game/foundation/hooks/UpwardHook.h"
#include "game/foundation/launch/GlobalScene.h"
#include "game/trade/battle/TradingGame.h"
#include "game/trade/currency/Currencies.h"
#include "game/trade/currency/Money.h"
#include "game/trade/screens/ICardFan.h"
#include "game/trade/tutorial/FTUEManager.h"
#include "tests/game/cards/CardsWorld.h"
#include "tests/game/foundation/StudioFramework.h"
#include "tests/game/trade/battle/BattleFakes.h"
#include "tests/support/FakeLxSDK.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::CardDatabase;
using Game::UIBattleWin;
using Strings = std::vector<std::string>;
using Saved = std::vector<CardDatabase::SavedCard>;

constexpr double kStartMoney = 10;  // a fresh install's money
constexpr double kPrice = 7;        // the price captured at the purchase
// With these three amounts the final money tells which multiplier was paid: 10 - 7 + 100 * n gives
// 103 for a plain collect, 203, 303 and 503 for x2, x3 and x5.
constexpr double kHaul = 100;

// The win screen's fan, recording what the screen asks of it.
class RecordingFan final : public Engine::Behaviour, public Game::ICardFan {
public:
    // One entry per List call, so a test can prove that the fan was filled exactly once or not yet
    // at all. The two flags below keep only the latest call.
    std::vector<std::vector<CardDatabase::Cards>> lists;
    bool makeRows = false;
    bool isTradeEnd = false;

    void List(const std::vector<CardDatabase::Cards>& cards, bool rows, bool tradeEnd) override
    {
        lists.push_back(cards);
        makeRows = rows;
        isTradeEnd = tradeEnd;
    }
    // Moves the fan's real transform, so tests read the position back from there and no extra
    // field is needed.
    void SetLocalPosition(const Engine::Vector3& position) override { transform().SetLocalPosition(position); }
};

// Writes what happens during a collect into one log: the platform's rewarding action and the shop's "Loading"
// overlay, which the scene root's switch to the shop shows, with the first-trade flag at that moment.
class Recorder final : public Game::IRewardedActions, public Game::ILoadingOverlay {
public:
    Strings events;

    void OnDidRewardedAction() override { events.emplace_back("rewarded action"); }
    // Only showing the overlay is logged. Hiding it adds no entry, so one switch to the shop gives
    // one line.
    void ShowLoading(bool show) override
    {
        if (show) events.push_back(std::string("to the shop, first trade done ") + Flag());
    }
    void ShowLoadingOpponent(float) override {}
    // Read at the moment of each event, not at the end, which lets the log show on which side of
    // an event the first-trade flag was set.
    static const char* Flag() { return Game::FTUEManager::isFTUEComplete() ? "yes" : "no"; }
};

// A trade scene's win screen at the end of a first trade: the studio framework with the scriptable publisher SDK
// under the ad rules, the card singletons with the shipped content, the scene root with the shop and the trade
// scene (empty), and the screen with every widget and a recording fan. The pack cost 7; the money is a fresh
// install's 10.
class BattleWin : public testing::Test {
protected:
    BattleWin()
    {
        // EXPECT and not ASSERT, because the fatal assertions return from the function and cannot
        // be used in a constructor.
        EXPECT_TRUE(framework.Start()) << engine.Log().Dump();
        // Points content loading at the root saved in shipped, which has to happen before the card
        // singletons are built from that content.
        Engine::Resources::SetContentRoot(shipped);
        cards.emplace(engine);
        cards->Build();
        sdk = Lx::FakeLxSDK::Install();
        Drosk::Ads::AdManager::SetupPMEvents();
        // Both hooks hand out the same recorder. That is what puts the rewarded action and the
        // loading overlay into one ordered list.
        Game::UpwardHook<Game::IRewardedActions>::Set([this] { return &recorder; });
        Game::UpwardHook<Game::ILoadingOverlay>::Set([this] { return &recorder; });
        int index = 0;
        // The shop gets index 0 and the trade scene index 1. Their loaders create nothing, so the
        // screen under test is not mixed with scene objects.
        for (const char* name : {Game::GlobalScene::kShopScene, Game::GlobalScene::kTradeScene})
            Engine::SceneManager::RegisterScene(name, index++, [](Engine::Scene) {});
        root = &engine.CreateObject("GlobalScene").AddComponent<Game::GlobalScene>();
        engine.Step();  // it wakes and loads the shop
        // The switch to the shop has to be over before a test begins, otherwise its overlay could
        // still write into the recorder after the clear below.
        EXPECT_TRUE(engine.RunUntil([this] { return !root->isSwitching(); }, 1.0));
        Game::CardGameManager::selectedPrice() = kPrice;
        Game::FTUEManager::SetFTUEComplete(false);
        // The level event carries the flag as well: comparing this line with the overlay's line
        // shows that the first trade is marked done between the two.
        Game::GameEvents::onLevelComplete().Connect([this](const std::string& level) {
            recorder.events.push_back(level + ", first trade done " + Recorder::Flag());
        });
        // Each change of the money adds its own entry, so charging the price and paying the haul
        // stay visible as two steps. The cast drops decimals, which is harmless for the whole
        // amounts used in the tests that compare the log.
        Game::Currencies::money().onChanged.Connect([this] {
            recorder.events.push_back("money " + std::to_string(static_cast<int>(Game::Currencies::money().amount())));
        });
        // Drops what the setup itself caused, so that the first entry belongs to the test's own
        // collect. This must stay the last part of the setup, together with the clearing of the
        // engine log.
        recorder.events.clear();
        engine.Log().Clear();
    }

    // Create the screen, hidden, with every widget, and run its first frame.
    UIBattleWin& Build()
    {
        // Created inactive so that the component does not wake until all its widgets are assigned;
        // activating it earlier would wake it with empty references.
        Engine::GameObject& object = engine.CreateObject("UIBattleWin", false);
        Engine::GameObject& panel = object.CreateChild("Panel");
        screen = &object.AddComponent<UIBattleWin>();
        screen->panel = panel;
        Engine::GameObject& simple = panel.CreateChild("SimpleInfoBox");
        screen->simpleInfoBox = simple;
        screen->moneyAmount = Engine::UiKit::AddLabel(simple, "MoneyAmount", "");
        Engine::GameObject& alternative = panel.CreateChild("AltInfoBox");
        screen->altInfoBox = alternative;
        screen->valueDifferentialLabel = Engine::UiKit::AddLabel(alternative, "ValueDifferential", "");
        screen->newCardsAmount = Engine::UiKit::AddLabel(panel, "NewCardsAmount", "");
        screen->collectButton = Engine::UiKit::AddButton(panel, "Collect", "Collect");
        Engine::Button& x3 = Engine::UiKit::AddButton(panel, "CollectX3");
        screen->collectButtonX3 = x3;
        screen->collectButtonX3Text = Engine::UiKit::AddLabel(x3.gameObject(), "Label", "");
        Engine::GameObject& bar = panel.CreateChild("TimerBar");
        screen->timerCollectBar = bar;
        Engine::RectTransform& pointer =
            Engine::UiKit::Place(bar.CreateChild("Pointer"), Engine::UiKit::Anchor::MiddleLeft, {10, 40}, {20, 0});
        screen->timerCollectPointer = pointer;
        Engine::Button& timer = Engine::UiKit::AddButton(panel, "TimerCollect");
        screen->timerCollectButton = timer;
        screen->timerCollectButtonText = Engine::UiKit::AddLabel(timer.gameObject(), "Label", "");
        fan = &object.CreateChild("Fan").AddComponent<RecordingFan>();
        screen->newCardsFan = *fan;
        object.SetActive(true);
        engine.Step();  // it wakes
        return *screen;
    }

    // Inside the fixture this function hides the alias of the same name, which is why the list
    // type is written ::Saved in the fixture and its tests. The card singletons must be built
    // before it is called.
    CardDatabase::SavedCard Saved(const char* name, const char* pack, int valueRarity = 1, bool shiny = false) const
    {
        return {name, cards->Instance(pack, shiny, false, valueRarity)};
    }
    // A final hand whose first card comes from a dearer pack than the one bought.
    ::Saved Hand() const { return {Saved("Blazefang", "Bronze"), Saved("Embercub", "Starter")}; }

    // A test that depends on a switch sets it before this call. The 40 frames of 0.02 s pass the
    // 0.75 s delay by a small margin.
    void ShowAndWait(double amount, const ::Saved& list, bool showAllCards = true)
    {
        Build().Show(amount, list, showAllCards);
        engine.StepFrames(40, 0.02);  // 0.8 s: the buttons are alive
    }

    double Money() const { return Game::Currencies::money().amount(); }
    // The anchored x, in the same units that MultiplierAt takes: the pointer travels between 20 at
    // the left end and 780 at the right end.
    float PointerX() const { return screen->timerCollectPointer->anchoredPosition().x; }

    // Members are initialised in the order of declaration, so this stands before framework: it
    // saves the content root as it was before the framework was constructed, and the constructor
    // sets it again afterwards.
    const std::filesystem::path shipped = Engine::Resources::ContentRoot();
    GameTests::StudioFramework framework;
    Engine::TestEngine& engine = framework.Engine();
    // Optional because it can only be constructed once the content root has been set in the
    // constructor's body.
    std::optional<GameTests::CardsWorld> cards;
    std::shared_ptr<Lx::FakeLxSDK> sdk;
    Recorder recorder;
    Game::GlobalScene* root = nullptr;
    UIBattleWin* screen = nullptr;
    RecordingFan* fan = nullptr;
};

struct ZoneCase {
    const char* name;
    float x;
    int multiplier;
};

class TimerZones : public testing::TestWithParam<ZoneCase> {};

// Each zone includes its upper bound: up to 160 pays 2, up to 340 pays 3, up to 460 pays 5, up to
// 640 pays 3, and beyond that 2. The zones are therefore not mirrored to the pixel: 340 pays 3
// although 460, just as far from the middle at 400, pays 5.
TEST_P(TimerZones, TheMiddleOfTheBarPaysMost)
{
    EXPECT_EQ(UIBattleWin::MultiplierAt(GetParam().x), GetParam().multiplier);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimerZones,
                         testing::Values(ZoneCase{"LeftEnd", 20, 2}, ZoneCase{"At160", 160, 2},
                                         ZoneCase{"At161", 161, 3}, ZoneCase{"At340", 340, 3},
                                         ZoneCase{"At341", 341, 5}, ZoneCase{"Middle", 400, 5},
                                         ZoneCase{"At460", 460, 5}, ZoneCase{"At461", 461, 3},
                                         ZoneCase{"At640", 640, 3}, ZoneCase{"At641", 641, 2},
                                         ZoneCase{"RightEnd", 780, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleWin, ThePointerCrossesTheBarInOneSecondAndBouncesAtBothEnds)
{
    cards->SetSwitch(UIBattleWin::kUseTimerMultiplier, true);
    Build().Show(kHaul, Hand(), true);
    // 22.8 px a frame at 0.03 s: the ends fall between frames.
    std::vector<float> seen;
    for (int frames : {10, 23, 1, 6, 28, 2}) {
        engine.StepFrames(frames, 0.03);
        seen.push_back(PointerX());
    }
    // After 10 frames the pointer is at 20 + 228 = 248, and after 33 at 772.4. The next step would
    // reach 795.2 and is held at 780. Six frames back give 643.2; 28 more would pass the left end
    // and are held at 20, and two more give 65.6. Overshoot is cut off at an end, not carried into
    // the way back.
    const std::vector<float> expected{248.0f, 772.4f, 780.0f, 643.2f, 20.0f, 65.6f};
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_NEAR(seen[i], expected[i], 0.05f) << "reading " << i;
    // The last reading, 65.6, lies in the zone up to 160, so the label shows 100 * 2.
    EXPECT_EQ(screen->timerMultiplier, 2);
    EXPECT_EQ(screen->timerCollectButtonText->text, "200");
}

TEST_F(BattleWin, TheLabelShowsTheHaulTimesTheMultiplierUnderThePointer)
{
    cards->SetSwitch(UIBattleWin::kUseTimerMultiplier, true);
    Build().Show(1234, Hand(), true);
    engine.StepFrames(10, 0.05);  // 0.5 s: the middle of the bar
    EXPECT_NEAR(PointerX(), 400.0f, 0.05f);
    EXPECT_EQ(screen->timerMultiplier, 5);
    EXPECT_EQ(screen->timerCollectButtonText->text, "6.1k");  // 6170 at one decimal, truncated
}

TEST_F(BattleWin, ThePointerStandsWhileTheGameIsPausedAndAfterAMultipliedCollect)
{
    cards->SetSwitch(UIBattleWin::kUseTimerMultiplier, true);
    sdk->rewardedReady = true;
    Build().Show(kHaul, Hand(), true);
    engine.StepFrames(5, 0.05);
    const float moving = PointerX();
    // The pointer runs on scaled time, so a scale of zero holds it still although frames go on.
    Engine::Time::timeScale = 0;
    engine.StepFrames(5, 0.05);
    EXPECT_EQ(PointerX(), moving);
    Engine::Time::timeScale = 1;
    engine.StepFrames(12, 0.05);  // past the buttons' 0.75 s
    // With a video ready this takes the multiplied path, which must stop the bar: the multiplier
    // under the pointer at the click is the one the player was shown.
    screen->OnClickCollectX3();
    const float frozen = PointerX();
    engine.StepFrames(10, 0.05);
    EXPECT_EQ(PointerX(), frozen);
    EXPECT_TRUE(screen->timerBarStopped);
}

enum class Collect { Plain, Multiplied };

// One way of ending the screen. The money column is the final balance, price already taken off.
struct FinishCase {
    const char* name;
    bool timerSwitch;
    Collect collect;
    bool videoReady;
    Lx::FakeLxSDK::VideoOutcome outcome;
    float pointerX;  // where the pointer stands at the click
    double money;
};

class Finishing : public BattleWin, public testing::WithParamInterface<FinishCase> {};

TEST_P(Finishing, ChargesTheCapturedPriceAndPaysTheHaulTimesWhatTheCollectEarned)
{
    const FinishCase& row = GetParam();
    cards->SetSwitch(UIBattleWin::kUseTimerMultiplier, row.timerSwitch);
    sdk->rewardedReady = row.videoReady;
    sdk->videoOutcome = row.outcome;
    ShowAndWait(kHaul, Hand());
    // The pointer is placed directly before the click with no frame in between, so the collect
    // sees exactly this x. Stepping first would move it and could change the zone.
    screen->timerCollectPointer->SetAnchoredPosition({row.pointerX, 0});
    if (row.collect == Collect::Plain) {
        screen->OnClickCollect();
    } else {
        screen->OnClickCollectX3();
    }
    engine.StepFrames(10, 0.02);

    EXPECT_EQ(Money(), row.money);
    // The balance must also have been stored, as a whole number in text, for example "303" after a
    // watched x3.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(Game::Money::kId), std::to_string(static_cast<int>(row.money)));
    EXPECT_TRUE(Game::FTUEManager::isFTUEComplete());
    EXPECT_EQ(Game::GameEvents::Level(), 1);
    EXPECT_EQ(recorder.events.front(), "rewarded action");
    EXPECT_EQ(recorder.events.back(), "to the shop, first trade done yes");
    // The list holds exactly one placement, so this also proves that the video was asked for once.
    // A refused video counts as shown too.
    if (row.collect == Collect::Multiplied && row.videoReady) {
        EXPECT_EQ(sdk->rewardedShown, Strings{UIBattleWin::kCollectVideo});
    }
}

using Outcome = Lx::FakeLxSDK::VideoOutcome;

// The price is charged in every row. The timer rows pay by zone, x 400 giving 5 and x 700 giving
// 2, while the row with the switch off pays a fixed 3. A refused or unavailable video falls back
// to the plain haul of 100, so the player still gets 103 and is not left on the screen.
INSTANTIATE_TEST_SUITE_P(
    Cases, Finishing,
    testing::Values(FinishCase{"Plain", true, Collect::Plain, true, Outcome::Success, 400, 10 - 7 + 100},
                    FinishCase{"FixedX3Watched", false, Collect::Multiplied, true, Outcome::Success, 400, 10 - 7 + 300},
                    FinishCase{"TimerX5Watched", true, Collect::Multiplied, true, Outcome::Success, 400, 10 - 7 + 500},
                    FinishCase{"TimerX2Watched", true, Collect::Multiplied, true, Outcome::Success, 700, 10 - 7 + 200},
                    FinishCase{"VideoRefused", true, Collect::Multiplied, true, Outcome::Cancel, 400, 10 - 7 + 100},
                    FinishCase{"NoVideo", false, Collect::Multiplied, false, Outcome::Success, 400, 10 - 7 + 100}),
    [](const auto& info) { return std::string(info.param.name); });

// The price goes first (10 - 7 = 3), then the haul (3 + 100 = 103). The level event still sees the
// first trade as not done, and the flag is set before the switch to the shop, so the shop can rely
// on it.
TEST_F(BattleWin, FinishRunsItsStepsInOrder)
{
    ShowAndWait(kHaul, Hand());
    screen->OnClickCollect();
    engine.StepFrames(10, 0.02);
    EXPECT_EQ(recorder.events, (Strings{"rewarded action", "money 3", "money 103", "Trading, first trade done no",
                                        "to the shop, first trade done yes"}));
}

TEST_F(BattleWin, TwoCollectClicksGiveOneFinish)
{
    sdk->rewardedReady = true;
    ShowAndWait(kHaul, Hand());
    screen->OnClickCollect();
    screen->OnClickCollect();
    // A video is ready, so this click could start one. The earlier plain collect must block it,
    // which the empty list of shown videos confirms.
    screen->OnClickCollectX3();
    engine.StepFrames(10, 0.02);
    // Finish is guarded by itself, not only through the click handlers: a direct second call must
    // neither pay nor raise the level again.
    screen->Finish(true);  // a late ad callback
    EXPECT_EQ(recorder.events, (Strings{"rewarded action", "money 3", "money 103", "Trading, first trade done no",
                                        "to the shop, first trade done yes"}));
    EXPECT_TRUE(sdk->rewardedShown.empty());
    EXPECT_EQ(Game::GameEvents::Level(), 1);
}

// The collect comes at 0.1 s, while the delayed enabling is still pending. That delayed step has
// to notice the collect, or it would turn the buttons on again behind a finished screen.
TEST_F(BattleWin, ACollectBeforeTheButtonsComeAliveKeepsThemOff)
{
    sdk->rewardedReady = true;
    Build().Show(kHaul, Hand(), true);
    engine.StepFrames(5, 0.02);
    screen->OnClickCollect();
    engine.StepFrames(60, 0.02);  // well past 0.75 s
    EXPECT_FALSE(screen->collectButton->interactable);
    EXPECT_FALSE(screen->collectButtonX3->interactable);
    EXPECT_FALSE(screen->timerCollectButton->interactable);
    EXPECT_EQ(recorder.events.front(), "rewarded action");
    EXPECT_EQ(Money(), 103);
}

// The scene root is needed only for the switch to the shop. Paying must not depend on it, so the
// balance is complete as soon as Finish returns and only the missing switch is reported as an
// error.
TEST_F(BattleWin, WithoutASceneRootTheHaulIsPaidAndTheFaultLogged)
{
    ShowAndWait(kHaul, Hand());
    Engine::Destroy(root->gameObject());
    engine.Step();
    screen->Finish(false);
    EXPECT_EQ(Money(), 103);
    EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Error, UIBattleWin::kNoSceneRoot));
}

// The two conditions are independent: the video decides whether the multiplied buttons can be
// pressed, the switch decides which of them is visible.
struct AliveCase {
    const char* name;
    bool videoReady;
    bool timerSwitch;
};

class ButtonsAlive : public BattleWin, public testing::WithParamInterface<AliveCase> {};

TEST_P(ButtonsAlive, TheMultipliedButtonsWaitForAVideoOfTheirPlacement)
{
    cards->SetSwitch(UIBattleWin::kUseTimerMultiplier, GetParam().timerSwitch);
    sdk->rewardedReady = GetParam().videoReady;
    Build().Show(kHaul, Hand(), true);
    // 35 frames end at 0.7 s and the five below at 0.8 s, which brackets the 0.75 s at which the
    // buttons come alive.
    engine.StepFrames(35, 0.02);  // 0.7 s
    EXPECT_FALSE(screen->collectButtonX3->interactable);
    EXPECT_FALSE(screen->timerCollectButton->interactable);
    engine.StepFrames(5, 0.02);  // 0.8 s
    EXPECT_TRUE(screen->collectButton->interactable);
    // Both multiplied buttons follow the video, including the one that the switch hides. The plain
    // button needs no video.
    EXPECT_EQ(screen->collectButtonX3->interactable, GetParam().videoReady);
    EXPECT_EQ(screen->timerCollectButton->interactable, GetParam().videoReady);
    EXPECT_EQ(screen->collectButtonX3->gameObject().activeSelf(), !GetParam().timerSwitch);
    EXPECT_EQ(screen->timerCollectButton->gameObject().activeSelf(), GetParam().timerSwitch);
    EXPECT_EQ(screen->timerCollectBar->activeSelf(), GetParam().timerSwitch);
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonsAlive,
                         testing::Values(AliveCase{"VideoWithTimer", true, true}, AliveCase{"NoVideo", false, true},
                                         AliveCase{"VideoWithFixedX3", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The screen keeps looking for a video after the buttons came alive, and it does so on real time:
// with the time scale at zero a check on scaled time would never come round. The 1.1 s leave a
// little room over the one second allowed.
TEST_F(BattleWin, AVideoThatBecomesAvailableEnablesTheButtonsWithinASecondOfRealTimeEvenWhilePaused)
{
    ShowAndWait(kHaul, Hand());
    ASSERT_FALSE(screen->timerCollectButton->interactable);
    Engine::Time::timeScale = 0;
    sdk->rewardedReady = true;
    engine.StepFrames(55, 0.02);  // 1.1 s of real time
    EXPECT_TRUE(screen->timerCollectButton->interactable);
    EXPECT_TRUE(screen->collectButtonX3->interactable);
}

// The amounts and cards of the first Show must survive: the label stays at two new cards, not the
// one of the second call, and the fan is filled once. The haul label keeps two decimals, while the
// button's label keeps one.
TEST_F(BattleWin, ASecondShowIsIgnored)
{
    cards->SetSwitch(UIBattleWin::kUseTimerMultiplier, false);
    ShowAndWait(1234, Hand());
    screen->Show(99, {Saved("Infernox", "Starter")}, true);
    engine.StepFrames(40, 0.02);
    EXPECT_EQ(screen->money, 1234);
    EXPECT_EQ(screen->moneyAmount->text, "1.23k");
    EXPECT_EQ(screen->collectButtonX3Text->text, "3.7k");  // 3702 at one decimal, truncated
    EXPECT_EQ(screen->newCardsAmount->text, "2");
    EXPECT_EQ(fan->lists.size(), 1u);
}

// No switch is set here, so this is the default layout: the haul box alone, and a fan at the lower
// height without rows.
TEST_F(BattleWin, TheSimpleBoxShowsTheHaulAndTheFanSitsLow)
{
    ShowAndWait(kHaul, Hand());
    EXPECT_TRUE(screen->simpleInfoBox->activeSelf());
    EXPECT_FALSE(screen->altInfoBox->activeSelf());
    EXPECT_EQ(screen->moneyAmount->text, "100");
    const Engine::Vector3 at = fan->transform().localPosition();
    EXPECT_EQ(at, (Engine::Vector3{0, UIBattleWin::kFanY, UIBattleWin::kFanZ}));
    EXPECT_FALSE(fan->makeRows);
    EXPECT_TRUE(fan->isTradeEnd);
}

TEST_F(BattleWin, TheBattlesHandCardsStopBeingDraggable)
{
    auto& table = engine.CreateObject("Table").AddComponent<GameTests::FakeTradeTable>();
    Engine::GameObject& object = engine.CreateObject("TradingGame", false);
    auto& battle = object.AddComponent<Game::TradingGame>();
    battle.enabled = false;  // it wakes and publishes itself, but no battle starts
    battle.table = table;
    object.SetActive(true);
    engine.Step();
    // Confirms that the cards could be dragged beforehand; without this the check after Show could
    // pass for nothing.
    ASSERT_TRUE(table.draggable);
    Build().Show(kHaul, Hand(), true);
    // Checked without stepping a frame, so dragging must end within Show itself and not with the
    // delayed buttons.
    EXPECT_FALSE(table.draggable);
}

// The line field is the complete label text, sign and prefix included, and red selects the colour
// for a loss.
struct AlternativeCase {
    const char* name;
    double amount;
    double price;
    const char* line;
    bool red;
};

class AlternativeBox : public BattleWin, public testing::WithParamInterface<AlternativeCase> {};

TEST_P(AlternativeBox, ReadsTheRoundedHaulLessTheCapturedPrice)
{
    const AlternativeCase& row = GetParam();
    cards->SetSwitch(UIBattleWin::kUseAlternativeEndScreen, true);
    // Replaces the price set by the fixture and must come before Show, so that the screen works
    // out its line from this row's price.
    Game::CardGameManager::selectedPrice() = row.price;
    ShowAndWait(row.amount, Hand());  // the first card is from a pack of another price
    EXPECT_TRUE(screen->altInfoBox->activeSelf());
    EXPECT_FALSE(screen->simpleInfoBox->activeSelf());
    EXPECT_EQ(screen->valueDifferentialLabel->text, row.line);
    EXPECT_EQ(screen->valueDifferentialLabel->color, row.red ? UIBattleWin::kSpentColor : UIBattleWin::kProfitColor);
    EXPECT_EQ(fan->transform().localPosition().y, UIBattleWin::kFanYAlternative);
    EXPECT_TRUE(fan->makeRows);
}

INSTANTIATE_TEST_SUITE_P(Cases, AlternativeBox,
                         testing::Values(AlternativeCase{"Profit", 107.4, 7, "PROFIT: 100", false},
                                         AlternativeCase{"HalfRoundsUpToEven", 107.5, 7, "PROFIT: 101", false},
                                         AlternativeCase{"HalfRoundsDownToEven", 106.5, 7, "PROFIT: 99", false},
                                         AlternativeCase{"BrokeEven", 10, 10, "PROFIT: 0", false},
                                         AlternativeCase{"Spent", 4, 10, "SPENT: -6", true},
                                         AlternativeCase{"LargeProfit", 2510, 10, "PROFIT: 2.5k", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The line needs only the haul and the captured price, 20 - 7 = 13, so it must not look at a first
// card. The fan is still called once, with nothing in it.
TEST_F(BattleWin, AnEmptyListStillShowsTheAlternativeLine)
{
    cards->SetSwitch(UIBattleWin::kUseAlternativeEndScreen, true);
    ShowAndWait(20, {});
    EXPECT_EQ(screen->valueDifferentialLabel->text, "PROFIT: 13");
    EXPECT_EQ(screen->newCardsAmount->text, "0");
    ASSERT_EQ(fan->lists.size(), 1u);
    EXPECT_TRUE(fan->lists[0].empty());
}

struct ListCase {
    const char* name;
    bool showAllCards;
    std::vector<int> shownRarities;  // the value rarities the fan shows, in its order
};

class CardList : public BattleWin, public testing::WithParamInterface<ListCase> {};

// Without showAllCards the first entry given for each design is kept and the sorting comes after:
// Embercub 4 and Blazefang 3 remain and are shown as 3, 4. Sorting first would keep Embercub 1 and
// show 1, 3.
TEST_P(CardList, TheFanShowsTheCardsByValueLowestFirst)
{
    // Three copies of one design (rarities 4, 1 and 2) around a card of another design.
    const ::Saved list{Saved("Embercub", "Starter", 4), Saved("Blazefang", "Starter", 3),
                       Saved("Embercub", "Starter", 1), Saved("Embercub", "Starter", 2)};
    Build().Show(kHaul, list, GetParam().showAllCards);
    EXPECT_TRUE(fan->lists.empty());  // not before the buttons come alive
    engine.StepFrames(40, 0.02);
    ASSERT_EQ(fan->lists.size(), 1u);
    std::vector<int> rarities;
    for (const CardDatabase::Cards& card : fan->lists[0])
        rarities.push_back(card.cardInstanceData->valueRarity);
    EXPECT_EQ(rarities, GetParam().shownRarities);
    EXPECT_EQ(screen->newCardsAmount->text, "4");  // every entry given, duplicates included
}

INSTANTIATE_TEST_SUITE_P(Cases, CardList,
                         testing::Values(ListCase{"FirstOfEachDesign", false, {3, 4}},
                                         ListCase{"AllCards", true, {1, 2, 3, 4}}),
                         [](const auto& info) { return std::string(info.param.name); });

// An entry whose name finds no design is left out of the fan, yet it is counted in the label,
// which follows the list as given.
TEST_F(BattleWin, ACardWhoseDesignLeftTheCatalogueIsNotShown)
{
    ShowAndWait(kHaul, {Saved("Embercub", "Starter"), {"NoSuchCard", cards->Instance("Starter", false, false, 1)}});
    ASSERT_EQ(fan->lists.size(), 1u);
    ASSERT_EQ(fan->lists[0].size(), 1u);
    EXPECT_EQ(fan->lists[0][0].cardMetaData->name, "Embercub");
    EXPECT_EQ(screen->newCardsAmount->text, "2");
}

// The screen is destroyed at 0.1 s with its delayed work pending. The later frames must not reach
// the dead object, the static instance must be empty, and the balance stays at 10, neither charged
// nor paid.
TEST_F(BattleWin, AScreenGoneBeforeItsButtonsComeAliveDoesNothingLater)
{
    Build().Show(kHaul, Hand(), true);
    engine.StepFrames(5, 0.02);
    Engine::Destroy(screen->gameObject());
    engine.StepFrames(60, 0.02);
    EXPECT_FALSE(UIBattleWin::instance);
    EXPECT_EQ(Money(), kStartMoney);
}

// The preload needs only the shop scene and the screen.
class ShopPreload : public testing::Test {
protected:
    ShopPreload()
    {
        // The loader creates a named object, so a test can tell that the scene's content really
        // arrived and not only that its state changed.
        Engine::SceneManager::RegisterScene(UIBattleWin::kShopScene, 0,
                                            [](Engine::Scene) { Engine::CreateObject("ShopRoot"); });
        Engine::GameObject& object = engine.CreateObject("UIBattleWin", false);
        screen = &object.AddComponent<UIBattleWin>();
        screen->panel = object.CreateChild("Panel");
        object.SetActive(true);
        engine.Step();
    }

    static bool ShopLoaded() { return Engine::SceneManager::GetSceneByName(UIBattleWin::kShopScene).isLoaded(); }

    Engine::TestEngine engine;
    UIBattleWin* screen = nullptr;
};

// A preload stops short of bringing the scene in: sceneIsReady reports that it is waiting, and
// gameShouldProgress releases it. Five frames are enough to reach the waiting state and three more
// to finish.
TEST_F(ShopPreload, TheShopWaitsUntilTheGameShouldProgress)
{
    screen->PreloadShop();
    engine.StepFrames(5);
    EXPECT_TRUE(screen->sceneIsReady);
    EXPECT_FALSE(ShopLoaded());
    screen->gameShouldProgress = true;
    engine.StepFrames(3);
    EXPECT_TRUE(ShopLoaded());
    EXPECT_TRUE(screen->sceneLoadOperation->isDone());
    EXPECT_NE(Engine::GameObject::Find("ShopRoot"), nullptr);
}

// With the release given beforehand the load never enters the waiting state, so sceneIsReady stays
// false. The second call keeps the same operation, and the count of 2 is the scene already there
// plus one shop; another load would make it 3.
TEST_F(ShopPreload, ALoadAllowedEarlyComesInAtOnceAndASecondPreloadLoadsNothingMore)
{
    screen->gameShouldProgress = true;
    screen->PreloadShop();
    const auto first = screen->sceneLoadOperation;
    screen->PreloadShop();
    EXPECT_EQ(screen->sceneLoadOperation, first);
    engine.StepFrames(5);
    EXPECT_TRUE(ShopLoaded());
    EXPECT_FALSE(screen->sceneIsReady);
    EXPECT_EQ(Engine::SceneManager::sceneCount(), 2);
}

}  // namespace
